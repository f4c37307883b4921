// An outside program run directly, its exit status, and the bounds that stop it: time, memory,
// file size, the caller's word, the caller's own end, and the network it may not reach.
#include "platform/word/convert/bounded_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/platform/word/convert/fake_programs.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::NoProcessLeftWith;
using testing::ReadText;
using testing::TemporaryFolder;
using testing::WriteScript;

ProcessRun RunOf(const fs::path& script, const fs::path& folder, std::chrono::milliseconds bound = 20s) {
  ProcessRun run;
  run.program = script;
  run.working_folder = folder;
  run.output_file = folder / "log";
  run.bound = bound;
  return run;
}

// Whether this system lets a process make a network namespace (in a user namespace, or as root).
bool NamespacesAllowed() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 || unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(BoundedProcess, GivesTheExitStatusAndTheArgumentsAsTheyWere) {
  TemporaryFolder folder;
  // A shell would split the first argument and expand the second.
  const auto script = WriteScript(folder.path() / "echo-args", "for a in \"$@\"; do echo \"[$a]\"; done\nexit 3\n");
  for (const bool without_network : {false, true}) {
    ProcessRun run = RunOf(script, folder.path());
    run.arguments = {"two words", "$HOME;*"};
    run.without_network = without_network;
    const ProcessOutcome outcome = RunBounded(run);
    EXPECT_EQ(outcome.status, ProcessOutcome::Status::kExited) << without_network;
    EXPECT_EQ(outcome.code, 3) << without_network;
    EXPECT_EQ(ReadText(folder.path() / "log"), "[two words]\n[$HOME;*]\n") << without_network;
  }
}

TEST(BoundedProcess, RunsInItsFolderWithTheEnvironmentChangedAndItsFilesAreTheCallers) {
  TemporaryFolder folder;
  const auto script = WriteScript(folder.path() / "where", "pwd; echo \"$DOLMET_SEEN\"; touch made\n");
  for (const bool without_network : {false, true}) {
    ProcessRun run = RunOf(script, folder.path());
    run.environment_changes = {{"DOLMET_SEEN", "seen"}};
    run.without_network = without_network;
    EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kExited);
    EXPECT_EQ(ReadText(folder.path() / "log"), fs::canonical(folder.path()).string() + "\nseen\n") << without_network;
    struct stat made {};
    ASSERT_EQ(stat((folder.path() / "made").c_str(), &made), 0) << without_network;
    EXPECT_EQ(made.st_uid, getuid()) << without_network;
    fs::remove(folder.path() / "made");
  }
}

// Ended by that signal, or exited with a failure of its own.
bool Failed(const ProcessOutcome& outcome, int signal) {
  return (outcome.status == ProcessOutcome::Status::kKilledBySignal && outcome.code == signal) ||
         (outcome.status == ProcessOutcome::Status::kExited && outcome.code != 0);
}

struct HostileProgram {
  const char* what;
  std::string script;
  std::function<void(ProcessRun&)> bound_it;
  std::optional<ProcessOutcome::Status> expected;  // none: `check` judges the outcome
  std::function<void(const fs::path& folder, const ProcessOutcome&)> check;
};

TEST(BoundedProcess, AHostileProgramIsStoppedByItsBoundWithEverythingItStarted) {
  const HostileProgram cases[] = {
      // The script waits on a child of its own, as LibreOffice's launcher does.
      {"hangs", "sleep 301.7 &\nwait\n", [](ProcessRun& run) { run.bound = 500ms; }, ProcessOutcome::Status::kTimedOut,
       nullptr},
      {"ends, leaving a helper", "sleep 302.7 &\nexit 0\n", nullptr, ProcessOutcome::Status::kExited, nullptr},
      {"is cancelled by the caller", "sleep 303.7 &\nwait\n",
       [](ProcessRun& run) { run.keep_waiting = [calls = 0]() mutable { return ++calls < 5; }; },
       ProcessOutcome::Status::kCancelled, nullptr},
      // Killed by SIGXFSZ, or (as the first process of a namespace, which that signal passes
      // over) refused the write.
      {"writes a file past its bound", "exec head -c 5000000 /dev/zero > big\n",
       [](ProcessRun& run) { run.file_size_limit = 1 << 20; }, std::nullopt,
       [](const fs::path& folder, const ProcessOutcome& outcome) {
         EXPECT_TRUE(Failed(outcome, SIGXFSZ)) << static_cast<int>(outcome.status) << " " << outcome.code;
         EXPECT_LE(fs::file_size(folder / "big"), 1u << 20);
       }},
      {"takes more memory than it may", "a=$(head -c 200000000 /dev/zero | tr '\\0' x)\necho ${#a}\n",
       [](ProcessRun& run) { run.address_space_limit = 64 << 20; }, std::nullopt,
       [](const fs::path& folder, const ProcessOutcome& outcome) {
         EXPECT_TRUE(Failed(outcome, SIGSEGV) || Failed(outcome, SIGKILL) || Failed(outcome, SIGABRT))
             << static_cast<int>(outcome.status) << " " << outcome.code;
         EXPECT_EQ(ReadText(folder / "log").find("200000000"), std::string::npos) << ReadText(folder / "log");
       }},
  };
  for (const HostileProgram& c : cases) {
    for (const bool without_network : {false, true}) {
      TemporaryFolder folder;
      ProcessRun run = RunOf(WriteScript(folder.path() / "program", c.script), folder.path());
      run.without_network = without_network;
      if (c.bound_it) c.bound_it(run);
      const ProcessOutcome outcome = RunBounded(run);
      if (c.expected) {
        EXPECT_EQ(outcome.status, *c.expected) << c.what << ", code " << outcome.code << ", " << without_network;
      }
      if (c.check) c.check(folder.path(), outcome);
    }
  }
  for (const char* marker : {"sleep 301.7", "sleep 302.7", "sleep 303.7"}) {
    EXPECT_TRUE(NoProcessLeftWith(marker)) << marker;
  }
}

// The caller is killed while the program hangs: the supervisor sees its lifeline close and kills
// the program's group; in a process-id namespace, a helper that left the group goes as well.
TEST(BoundedProcess, KillingTheCallerKillsTheProgramWithItsHelpers) {
  for (const bool without_network : {false, true}) {
    TemporaryFolder folder;
    const std::string marker = without_network ? "sleep 304.7" : "sleep 305.7";
    const std::string escape = without_network && NamespacesAllowed() ? "setsid sleep 306.7 &\n" : "";
    const auto script = WriteScript(folder.path() / "program", marker + " &\n" + escape + "touch started\nwait\n");
    const pid_t caller = fork();
    if (caller == 0) {
      ProcessRun run = RunOf(script, folder.path(), 60s);
      run.without_network = without_network;
      RunBounded(run);
      _exit(0);
    }
    for (int tries = 0; tries < 500 && !fs::exists(folder.path() / "started"); ++tries) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(fs::exists(folder.path() / "started"));
    kill(caller, SIGKILL);
    waitpid(caller, nullptr, 0);
    EXPECT_TRUE(NoProcessLeftWith(marker)) << without_network;
    EXPECT_TRUE(NoProcessLeftWith("sleep 306.7")) << without_network;
  }
}

// A local listener stands for the network: in a namespace of its own the program cannot reach it.
TEST(BoundedProcess, WithoutNetworkTheProgramReachesNoAddress) {
  if (!NamespacesAllowed()) GTEST_SKIP() << "this system allows no network namespace";
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));

  TemporaryFolder folder;
  const auto script =
      WriteScript(folder.path() / "fetch", "if bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + port +
                                               "' 2>/dev/null; then echo reached; else echo isolated; fi\n");
  for (const bool without_network : {false, true}) {
    ProcessRun run = RunOf(script, folder.path());
    run.environment_changes = {{"PATH", testing::UtilitiesOnly(folder.path() / "utilities")}};
    run.without_network = without_network;
    EXPECT_EQ(RunBounded(run).status, ProcessOutcome::Status::kExited);
    EXPECT_EQ(ReadText(folder.path() / "log"), without_network ? "isolated\n" : "reached\n");
  }
  close(listener);
}

TEST(BoundedProcess, AProgramThatCannotStartSaysSo) {
  TemporaryFolder folder;
  for (const bool without_network : {false, true}) {
    ProcessRun run = RunOf(folder.path() / "missing", folder.path());
    run.without_network = without_network;
    const ProcessOutcome outcome = RunBounded(run);
    EXPECT_EQ(outcome.status, ProcessOutcome::Status::kCouldNotStart);
    EXPECT_EQ(outcome.code, ENOENT);
  }
}

TEST(BoundedProcess, FindOnPathTakesTheFirstExecutableOfThatName) {
  TemporaryFolder folder;
  fs::create_directories(folder.path() / "a");
  fs::create_directories(folder.path() / "b");
  testing::WriteText(folder.path() / "a" / "tool", "not executable");
  const auto tool = WriteScript(folder.path() / "b" / "tool", "exit 0\n");
  testing::PathOverride path((folder.path() / "a").string() + ":" + (folder.path() / "b").string());
  EXPECT_EQ(FindOnPath("tool"), tool);
  EXPECT_TRUE(FindOnPath("other").empty());
  EXPECT_TRUE(FindOnPath("b/tool").empty()) << "a name with a slash is not looked up";
}

}  // namespace
}  // namespace word::convert
