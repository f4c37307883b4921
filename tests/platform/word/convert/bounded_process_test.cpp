// An outside program run directly, its exit status, and the bound that stops it.
#include <gtest/gtest.h>

#include "platform/word/convert/bounded_process.h"
#include "tests/platform/word/convert/fake_programs.h"

namespace word::convert {
namespace {

using namespace std::chrono_literals;
using testing::ProcessRuns;
using testing::ReadText;
using testing::TemporaryFolder;
using testing::WriteScript;

TEST(BoundedProcess, GivesTheExitStatusAndTheArgumentsAsTheyWere) {
  TemporaryFolder folder;
  // A shell would split the first argument and expand the second.
  const auto script = WriteScript(folder.path() / "echo-args", "for a in \"$@\"; do echo \"[$a]\"; done\nexit 3\n");
  ProcessRun run{script, {"two words", "$HOME;*"}, folder.path(), {{"DOLMET_SEEN", "x"}}, folder.path() / "log", 20s};
  const ProcessOutcome outcome = RunBounded(run);
  EXPECT_EQ(outcome.status, ProcessOutcome::Status::kExited);
  EXPECT_EQ(outcome.code, 3);
  EXPECT_EQ(ReadText(folder.path() / "log"), "[two words]\n[$HOME;*]\n");
}

TEST(BoundedProcess, RunsInItsFolderWithTheEnvironmentChanged) {
  TemporaryFolder folder;
  const auto script = WriteScript(folder.path() / "where", "pwd; echo \"$DOLMET_SEEN\"\n");
  ProcessRun run{script, {}, folder.path(), {{"DOLMET_SEEN", "seen"}}, folder.path() / "log", 20s};
  EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kExited);
  EXPECT_EQ(ReadText(folder.path() / "log"), std::filesystem::canonical(folder.path()).string() + "\nseen\n");
}

TEST(BoundedProcess, AProgramThatHangsIsKilledWithEverythingItStarted) {
  TemporaryFolder folder;
  // The script waits on a child of its own, as LibreOffice's launcher does.
  const auto script =
      WriteScript(folder.path() / "hang", "sleep 300 &\necho $! > child.pid\necho $$ > self.pid\nwait\n");
  ProcessRun run{script, {}, folder.path(), {}, {}, 500ms};
  const ProcessOutcome outcome = RunBounded(run);
  EXPECT_EQ(outcome.status, ProcessOutcome::Status::kTimedOut);
  EXPECT_FALSE(ProcessRuns(ReadText(folder.path() / "self.pid")));
  EXPECT_FALSE(ProcessRuns(ReadText(folder.path() / "child.pid")));
}

TEST(BoundedProcess, HelpersLeftBehindByAProgramThatEndedAreKilledToo) {
  TemporaryFolder folder;
  const auto script = WriteScript(folder.path() / "leave", "sleep 300 &\necho $! > child.pid\nexit 0\n");
  ProcessRun run{script, {}, folder.path(), {}, {}, 20s};
  EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kExited);
  EXPECT_FALSE(ProcessRuns(ReadText(folder.path() / "child.pid")));
}

TEST(BoundedProcess, AProgramThatCannotStartSaysSo) {
  TemporaryFolder folder;
  ProcessRun run{folder.path() / "missing", {}, folder.path(), {}, {}, 20s};
  EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kCouldNotStart);
}

TEST(BoundedProcess, FindOnPathTakesTheFirstExecutableOfThatName) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "a");
  std::filesystem::create_directories(folder.path() / "b");
  testing::WriteText(folder.path() / "a" / "tool", "not executable");
  const auto tool = WriteScript(folder.path() / "b" / "tool", "exit 0\n");
  testing::PathOverride path((folder.path() / "a").string() + ":" + (folder.path() / "b").string());
  EXPECT_EQ(FindOnPath("tool"), tool);
  EXPECT_TRUE(FindOnPath("other").empty());
  EXPECT_TRUE(FindOnPath("b/tool").empty()) << "a name with a slash is not looked up";
}

}  // namespace
}  // namespace word::convert
