// The bounded process and the conversion's private folders on Windows: the job object's
// outcomes (an exit status, the time bound, a cancel) with this test program as the child, and
// the lock file that tells a folder in use from one a killed program left.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/word/convert/bounded_process.h"
#include "platform/word/convert/libreoffice_converter.h"
#include "platform/word/convert/private_folder.h"
#include "tests/support/temporary_folder.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgram() {
  wchar_t name[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(std::wstring(name, length));
}

// The child: this program running only this case, which then waits or ends as told.
TEST(WindowsProcess, ChildWaitsOrEndsAsTold) {
  const char* told = std::getenv("DOLMET_TEST_CHILD");
  if (told == nullptr) GTEST_SKIP() << "only as a child";
  if (std::string(told) == "wait") std::this_thread::sleep_for(std::chrono::seconds(60));
  std::_Exit(std::atoi(told));
}

ProcessRun ChildRun(const std::string& told, const fs::path& folder) {
  ProcessRun run;
  run.program = ThisProgram();
  run.arguments = {"--gtest_filter=WindowsProcess.ChildWaitsOrEndsAsTold"};
  run.working_folder = folder;
  run.environment_changes = {{"DOLMET_TEST_CHILD", told}};
  run.output_file = folder / "output.log";
  return run;
}

TEST(WindowsProcess, EndsAsTheProgramEndsOrAsTheCallerStopsIt) {
  dolmet::testing::TemporaryFolder folder("bounded-process");
  struct Case {
    const char* what;
    std::string told;
    std::chrono::milliseconds bound;
    bool cancel;
    ProcessOutcome::Status expected;
    int code;
  };
  const Case cases[] = {
      {"its exit status", "3", std::chrono::seconds(30), false, ProcessOutcome::Status::kExited, 3},
      {"past the bound", "wait", std::chrono::milliseconds(500), false, ProcessOutcome::Status::kTimedOut, 0},
      {"cancelled", "wait", std::chrono::seconds(30), true, ProcessOutcome::Status::kCancelled, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProcessRun run = ChildRun(c.told, folder.path());
    run.bound = c.bound;
    int asked = 0;
    if (c.cancel) run.keep_waiting = [&] { return ++asked < 10; };
    const auto start = std::chrono::steady_clock::now();
    const ProcessOutcome outcome = RunBounded(run);
    EXPECT_EQ(outcome.status, c.expected);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the child was not stopped";
    EXPECT_FALSE(StoppedAtFileSizeLimit(outcome));
  }
}

TEST(WindowsProcess, AProgramThatIsNoFileDoesNotStart) {
  dolmet::testing::TemporaryFolder folder("bounded-process");
  ProcessRun run = ChildRun("0", folder.path());
  run.program = folder / "missing.exe";
  EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kCouldNotStart);
}

TEST(WindowsPrivateFolder, OnlyFoldersNoConversionHoldsAreLeftovers) {
  dolmet::testing::TemporaryFolder root("private-folders");
  const fs::path released = root / "dolmet-convert-released";
  fs::create_directories(released);
  std::ofstream(released / "lock") << "";
  const fs::path being_made = root / "dolmet-convert-new";  // no lock file yet, and new
  fs::create_directories(being_made);
  const fs::path other = root / "someone-else";
  fs::create_directories(other);
  // A name the narrow code page has no letters for.
  const fs::path cyrillic = root / fs::path(u8"папка другой программы");
  fs::create_directories(cyrillic);
  {
    const PrivateFolder held(root.path());
    RemoveLeftoverConversionFolders(root.path());
    EXPECT_TRUE(fs::exists(held.path())) << "in use";
    EXPECT_FALSE(fs::exists(released)) << "left by a killed program";
    EXPECT_TRUE(fs::exists(being_made));
    EXPECT_TRUE(fs::exists(other)) << "not one of ours";
    EXPECT_TRUE(fs::exists(cyrillic)) << "not one of ours";
    EXPECT_EQ(held.path().parent_path(), root.path());
    EXPECT_TRUE(held.path().filename().string().starts_with(kPrivateFolderPrefix));
  }
  size_t left = 0;
  for (const auto& entry : fs::directory_iterator(root.path()))
    left += entry.path() != being_made && entry.path() != other && entry.path() != cyrillic;
  EXPECT_EQ(left, 0u) << "a private folder goes with its object";
}

}  // namespace
}  // namespace word::convert
