#pragma once
// Runs a piece of a test in a child process whose own work is held to a budget of processor
// time and memory by the kernel: the child prepares what it needs unbounded, then calls
// Bound(), and from there a run past the budget kills it (SIGXCPU) or makes its allocations
// fail. The parent learns how the child ended and what it reported.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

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

// The processor time the process has used so far, in seconds.
inline double ProcessorSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  return used.ru_utime.tv_sec + used.ru_stime.tv_sec + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

// For a run of several parts, each held to its own budget: at most `seconds` more processor
// time from now (scaled for the sanitizer), past which SIGXCPU ends the process. Only the
// soft limit is set, so that the next part can be given its own.
inline void BoundProcessorTime(double seconds) {
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  rlim_t soft = static_cast<rlim_t>(std::ceil(ProcessorSeconds() + seconds * (kSanitized ? 5 : 1)));
  if (cpu.rlim_max != RLIM_INFINITY && soft > cpu.rlim_max) soft = cpu.rlim_max;
  cpu.rlim_cur = soft;
  setrlimit(RLIMIT_CPU, &cpu);
}

// A field of /proc/self/status ("VmSize", "VmPeak", "VmHWM"…) in bytes; 0 when absent.
inline long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// Starts the count of the largest resident set afresh (VmHWM), so that each part's own peak
// can be read.
inline void ResetPeakResidentSet() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident set: what the process holds in memory now.
inline long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Ends the process with status 3 as soon as its resident set passes `bytes` above what it
// is now, looked at every 10 ms by a thread of its own. For a process with threads of a
// library (Qt's), whose reserved stacks and allocation arenas an address-space limit would
// count as memory used; the exact peak is VmHWM, to be read when the work is done.
inline void BoundResidentSet(long long bytes) {
  const long long limit = ResidentBytes() + bytes;
  std::thread([limit] {
    for (;;) {
      if (ResidentBytes() > limit) {
        std::fputs("the resident set passed its bound\n", stderr);
        _exit(3);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }).detach();
}

// From now on at most `bytes` of address space above what the process has now; none under
// the sanitizer, whose shadow memory is reserved up front.
inline void BoundAddressSpace(long long bytes) {
  if (kSanitized) return;
  const rlim_t limit = static_cast<rlim_t>(StatusBytes("VmSize") + bytes);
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
