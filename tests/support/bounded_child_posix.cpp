// The bounded child on POSIX systems: setrlimit(2) and fork(2).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/bounded_child.h"

namespace dolmet::testing {

// RLIMIT_CPU counts from the start of the process, so the time already spent is added to the
// budget. With 0.3 s spent and a budget of 2 s, 2.3 is rounded up to a limit of 3 whole seconds.
void Bound(const Budget& budget) {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const double spent =
      used.ru_utime.tv_sec + used.ru_stime.tv_sec + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  const double allowed = spent + budget.cpu_seconds * (kSanitized ? 5 : 1);
  const rlim_t seconds = static_cast<rlim_t>(std::ceil(allowed));
  // The soft limit sends SIGXCPU; the hard one, a second later, kills a process that survives it.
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

ChildEnd RunInChild(const std::function<std::string()>& work, unsigned wall_seconds) {
  int channel[2];
  if (pipe(channel) != 0) return ChildEnd{false, 0, 0, "no pipe"};
  // Text still in stdio's buffers would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    alarm(wall_seconds);
    const std::string report = ReportOf(work);
    if (!report.empty()) (void)!write(channel[1], report.data(), report.size());
    // _exit skips the exit handlers and static destructors the child has inherited from the
    // parent.
    _exit(report.empty() ? 0 : 1);
  }
  // While the parent holds a write end of its own, read would never see the end of the pipe.
  close(channel[1]);
  ChildEnd end;
  char buffer[4096];
  // The pipe is emptied before waitpid, as a child with a report larger than the pipe's buffer
  // would block in write and never end.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) end.report.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

void ExitReporting(const std::function<std::string()>& work, unsigned wall_seconds) {
  signal(SIGXFSZ, SIG_IGN);
  alarm(wall_seconds);
  const std::string report = ReportOf(work);
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  _exit(report.empty() ? 0 : 1);
}

double ProcessorSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  return used.ru_utime.tv_sec + used.ru_stime.tv_sec + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

void BoundProcessorTime(double seconds) {
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  rlim_t soft = static_cast<rlim_t>(std::ceil(ProcessorSeconds() + seconds * (kSanitized ? 5 : 1)));
  // setrlimit refuses a soft limit above the hard one, so it is cut to fit.
  if (cpu.rlim_max != RLIM_INFINITY && soft > cpu.rlim_max) soft = cpu.rlim_max;
  cpu.rlim_cur = soft;
  setrlimit(RLIMIT_CPU, &cpu);
}

long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon keeps a field from matching a longer name. The value is in kB: stoll skips the
    // blanks before it and stops at the unit.
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

void ResetPeakResidentSet() { std::ofstream("/proc/self/clear_refs") << "5"; }

long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  // The second number in statm is the resident set, in pages.
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

void BoundResidentSet(long long bytes) {
  const long long limit = ResidentBytes() + bytes;
  // The thread is detached and runs until the process ends, so it holds its own copy of the limit.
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

void BoundAddressSpace(long long bytes) {
  if (kSanitized) return;
  const rlim_t limit = static_cast<rlim_t>(StatusBytes("VmSize") + bytes);
  rlimit memory{limit, limit};
  setrlimit(RLIMIT_AS, &memory);
}

}  // namespace dolmet::testing
