#pragma once
// Runs a piece of a test in a child process whose own work is held to a budget of processor
// time and memory by the kernel: the child prepares what it needs unbounded, then calls
// Bound(), and from there a run past the budget kills it (SIGXCPU) or makes its allocations
// fail. The parent learns how the child ended and what it reported.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace dolmet::testing {

// AddressSanitizer reserves terabytes of address space and slows the work several times.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

struct Budget {
  double cpu_seconds = 2;
  long long memory_bytes = 500ll << 20;
};

// The child's side: from now on at most `budget` more processor time and address space.
inline void Bound(const Budget& budget) {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const double spent =
      used.ru_utime.tv_sec + used.ru_stime.tv_sec + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  const double allowed = spent + budget.cpu_seconds * (kSanitized ? 5 : 1);
  const rlim_t seconds = static_cast<rlim_t>(std::ceil(allowed));
  rlimit cpu{seconds, seconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  if (kSanitized) return;
  // The address space the process has now, plus the budget.
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + budget.memory_bytes);
  rlimit memory{limit, limit};
  setrlimit(RLIMIT_AS, &memory);
}

struct ChildEnd {
  bool exited = false;
  int code = 0;    // exit status when exited
  int signal = 0;  // the signal that ended it otherwise
  std::string report;
  bool Succeeded() const { return exited && code == 0; }
  std::string Describe() const {
    return (exited ? "exited with " + std::to_string(code) : "killed by signal " + std::to_string(signal)) +
           (report.empty() ? "" : ": " + report);
  }
};

// Runs `work` in a child (a wall-clock alarm of `wall_seconds` ends a hang); `work` returns
// "" when all went as it should, else what went wrong. SIGXFSZ is ignored there, so that a
// file-size limit set by `work` makes writes fail as a full disk does.
inline ChildEnd RunInChild(const std::function<std::string()>& work, unsigned wall_seconds = 120) {
  int channel[2];
  if (pipe(channel) != 0) return ChildEnd{false, 0, 0, "no pipe"};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    alarm(wall_seconds);
    std::string report;
    try {
      report = work();
    } catch (const std::exception& error) {
      report = std::string("exception: ") + error.what();
    } catch (...) {
      report = "exception";
    }
    if (!report.empty()) (void)!write(channel[1], report.data(), report.size());
    _exit(report.empty() ? 0 : 1);
  }
  close(channel[1]);
  ChildEnd end;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) end.report.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

// For a child that gtest starts afresh (a death test in the "threadsafe" style, for a
// process whose other threads make fork unsafe): ends the child with what `work` reported on
// standard error, status 0 when it reported nothing.
[[noreturn]] inline void ExitReporting(const std::function<std::string()>& work, unsigned wall_seconds = 120) {
  signal(SIGXFSZ, SIG_IGN);
  alarm(wall_seconds);
  std::string report;
  try {
    report = work();
  } catch (const std::exception& error) {
    report = std::string("exception: ") + error.what();
  }
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  _exit(report.empty() ? 0 : 1);
}

}  // namespace dolmet::testing
