#include "platform/word/convert/bounded_process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

extern char** environ;

namespace word::convert {
namespace {

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string name(text.substr(0, text.find('=')));
    if (!changes.contains(name)) entries.emplace_back(text);
  }
  entries.reserve(entries.size() + changes.size());
  for (const auto& [name, value] : changes) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What the supervisor tells the caller: a ProcessOutcome in two 32-bit numbers, written at once.
struct Report {
  int32_t status;
  int32_t code;
};

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
    return *this;
  }
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

bool MakePipe(Descriptor& read_end, Descriptor& write_end) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  read_end = Descriptor(ends[0]);
  write_end = Descriptor(ends[1]);
  return true;
}

// Everything the forked processes need, made before forking: between fork and exec only system
// calls run, as other threads of the caller may have held locks (the allocator's) at the fork.
struct Prepared {
  Prepared() = default;
  Prepared(const Prepared&) = delete;  // argv and envp point into the strings
  Prepared& operator=(const Prepared&) = delete;
  std::vector<std::string> argv_strings, env_strings;
  std::vector<char*> argv, envp;
  std::string output, folder;
  std::string uid_map, gid_map;
  uint64_t address_space_limit = 0, file_size_limit = 0;
  bool without_network = false;
};

void Prepare(const ProcessRun& run, Prepared& p) {
  p.argv_strings.push_back(run.program.string());
  p.argv_strings.insert(p.argv_strings.end(), run.arguments.begin(), run.arguments.end());
  p.env_strings = EnvironmentWith(run.environment_changes);
  p.argv = Pointers(p.argv_strings);
  p.envp = Pointers(p.env_strings);
  p.output = run.output_file.empty() ? std::string("/dev/null") : run.output_file.string();
  p.folder = run.working_folder.string();
  // Inside its user namespace the program keeps the caller's ids, so that the files it makes
  // are the caller's.
  p.uid_map = std::to_string(getuid()) + " " + std::to_string(getuid()) + " 1\n";
  p.gid_map = std::to_string(getgid()) + " " + std::to_string(getgid()) + " 1\n";
  p.address_space_limit = run.address_space_limit;
  p.file_size_limit = run.file_size_limit;
  p.without_network = run.without_network;
}

// Whether the child has ended, without reaping it: its process id, and so the group's, stays
// ours until the group has been killed.
bool HasEnded(pid_t pid, siginfo_t& info) {
  std::memset(&info, 0, sizeof info);
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    if (errno != EINTR) return true;  // nothing to wait for: treat as ended
  }
  return info.si_pid == pid;
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void WriteReport(int fd, ProcessOutcome::Status status, int code) {
  const Report report{static_cast<int32_t>(status), code};
  while (write(fd, &report, sizeof report) < 0 && errno == EINTR) {
  }
}

bool WriteSmallFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

void SetLimit(int resource, uint64_t bytes) {
  if (bytes == 0) return;
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(resource, &limit);
}

void DefaultSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the program's own process, forked by the supervisor: system calls only.
[[noreturn]] void StartProgram(const Prepared& p, int report) {
  setpgid(0, 0);
  // Should the supervisor itself be killed, the program goes with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  DefaultSignals();
  SetLimit(RLIMIT_AS, p.address_space_limit);
  SetLimit(RLIMIT_FSIZE, p.file_size_limit);
  const int input = open("/dev/null", O_RDONLY);
  const int output = open(p.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(output, STDERR_FILENO) < 0 || (!p.folder.empty() && chdir(p.folder.c_str()) != 0)) {
    WriteReport(report, ProcessOutcome::Status::kCouldNotStart, errno);
    _exit(127);
  }
  // Nothing the caller had open reaches the program.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execve(p.argv[0], p.argv.data(), p.envp.data());
  WriteReport(report, ProcessOutcome::Status::kCouldNotStart, errno);
  _exit(127);
}

bool EnterUserNamespace(const Prepared& p) {
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWPID) != 0) return false;
  WriteSmallFile("/proc/self/setgroups", "deny");  // absent on old kernels: the maps decide
  return WriteSmallFile("/proc/self/uid_map", p.uid_map) && WriteSmallFile("/proc/self/gid_map", p.gid_map);
}

// A user namespace without its id maps would leave the program unable to make a file, and an
// unshare cannot be undone: a child of a moment tries it first.
bool UserNamespaceWorks(const Prepared& p) {
  const pid_t probe = fork();
  if (probe == 0) _exit(EnterUserNamespace(p) ? 0 : 1);
  if (probe < 0) return false;
  int status = 0;
  while (waitpid(probe, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Network and process-id namespaces of the program's own: in a user namespace where the system
// lets anyone make one, as root without; neither where the system allows neither.
void Isolate(const Prepared& p) {
  if (UserNamespaceWorks(p) && EnterUserNamespace(p)) return;
  unshare(CLONE_NEWNET | CLONE_NEWPID);
}

// The supervisor, forked by the caller: system calls only. It starts the program and waits
// for whichever comes first, the program's end or the lifeline's closing (the caller stopping
// it, or the caller's process gone), kills the program's whole group and reports.
[[noreturn]] void Supervise(const Prepared& p, int lifeline, int report) {
  // Out of the caller's group, deaf to a terminal's signals: it ends when its work is done.
  setpgid(0, 0);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) sigaction(signal, &ignore, nullptr);
  // The program must stay unreaped until its group is killed, whatever the caller did with SIGCHLD.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &by_default, nullptr);
  if (p.without_network) Isolate(p);
  const pid_t program = fork();
  if (program < 0) {
    WriteReport(report, ProcessOutcome::Status::kCouldNotStart, errno);
    _exit(1);
  }
  if (program == 0) StartProgram(p, report);
  setpgid(program, program);
  while (true) {
    pollfd watch{lifeline, POLLIN, 0};
    const int woken = poll(&watch, 1, 20);
    siginfo_t info;
    const bool ended = HasEnded(program, info);
    if (ended || woken > 0) {
      // The program is not reaped yet, so its group id cannot have passed to anyone else.
      kill(-program, SIGKILL);
      kill(program, SIGKILL);
      Reap(program);
      if (!ended) {
        WriteReport(report, ProcessOutcome::Status::kCancelled, 0);
      } else if (info.si_code == CLD_EXITED) {
        WriteReport(report, ProcessOutcome::Status::kExited, info.si_status);
      } else {
        WriteReport(report, ProcessOutcome::Status::kKilledBySignal, info.si_status);
      }
      _exit(0);
    }
  }
}

// The supervisor's first report, or a kill by signal when it died without one.
Report ReadReport(int fd) {
  Report report{static_cast<int32_t>(ProcessOutcome::Status::kKilledBySignal), SIGKILL};
  char* at = reinterpret_cast<char*>(&report);
  size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = read(fd, at + got, sizeof report - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Report{static_cast<int32_t>(ProcessOutcome::Status::kKilledBySignal), SIGKILL};
    got += static_cast<size_t>(n);
  }
  return report;
}

bool Readable(int fd, int milliseconds) {
  pollfd watch{fd, POLLIN, 0};
  return poll(&watch, 1, milliseconds) > 0;
}

}  // namespace

ProcessOutcome RunBounded(const ProcessRun& run) {
  Prepared prepared;
  Prepare(run, prepared);
  Descriptor lifeline_read, lifeline_write, report_read, report_write;
  if (!MakePipe(lifeline_read, lifeline_write) || !MakePipe(report_read, report_write)) {
    return {ProcessOutcome::Status::kCouldNotStart, errno};
  }
  const pid_t supervisor = fork();
  if (supervisor < 0) return {ProcessOutcome::Status::kCouldNotStart, errno};
  if (supervisor == 0) {
    close(lifeline_write.get());
    close(report_read.get());
    Supervise(prepared, lifeline_read.get(), report_write.get());
  }
  lifeline_read.Close();
  report_write.Close();

  const auto deadline = std::chrono::steady_clock::now() + run.bound;
  std::optional<ProcessOutcome::Status> stopped;
  while (!Readable(report_read.get(), 20)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      stopped = ProcessOutcome::Status::kTimedOut;
    } else if (run.keep_waiting && !run.keep_waiting()) {
      stopped = ProcessOutcome::Status::kCancelled;
    }
    if (stopped) {
      lifeline_write.Close();  // the supervisor kills the group and reports
      break;
    }
  }
  const Report report = ReadReport(report_read.get());
  Reap(supervisor);
  const auto status = static_cast<ProcessOutcome::Status>(report.status);
  // A program that ended just as it was stopped keeps its own outcome.
  if (stopped && status == ProcessOutcome::Status::kCancelled) return {*stopped, 0};
  return {status, report.code};
}

bool StoppedAtFileSizeLimit(const ProcessOutcome& outcome) {
  return outcome.status == ProcessOutcome::Status::kKilledBySignal && outcome.code == SIGXFSZ;
}

std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // An empty entry is the current folder; a program is never looked for there.
    if (!folder.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      std::error_code ignored;
      if (std::filesystem::is_regular_file(candidate, ignored) && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace word::convert
