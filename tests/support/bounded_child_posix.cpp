// The bounded child on POSIX systems: setrlimit(2) and fork(2).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "tests/support/bounded_child.h"

namespace dolmet::testing {

void Bound(const Budget& budget) {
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

ChildEnd RunInChild(const std::function<std::string()>& work, unsigned wall_seconds) {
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

void ExitReporting(const std::function<std::string()>& work, unsigned wall_seconds) {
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
