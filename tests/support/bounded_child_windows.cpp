// The bounded child on Windows: the process puts itself into a job object that limits its
// processor time and committed memory from now on; a thread ends a hang. Windows has no fork,
// so RunInChild is not offered: the tests that need it are built for POSIX only.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/support/bounded_child.h"

namespace dolmet::testing {
namespace {

// Processor time spent so far, in the job's units of 100 ns.
long long SpentTicks() {
  FILETIME created, exited, kernel, user;
  if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return ticks(kernel) + ticks(user);
}

void EndAfter(unsigned wall_seconds) {
  std::thread([wall_seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(wall_seconds));
    std::fputs("no end within the wall-clock bound", stderr);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
  }).detach();
}

}  // namespace

void Bound(const Budget& budget) {
  const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_TIME;
  limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
      SpentTicks() + static_cast<long long>(budget.cpu_seconds * (kSanitized ? 5 : 1) * 1e7);
  if (!kSanitized) {
    // The memory the process has committed now, plus the budget.
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* address = nullptr; ::VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
      if (region.State == MEM_COMMIT) committed += region.RegionSize;
    }
    limits.ProcessMemoryLimit = committed + static_cast<SIZE_T>(budget.memory_bytes);
  }
  ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  ::AssignProcessToJobObject(job, ::GetCurrentProcess());
}

void ExitReporting(const std::function<std::string()>& work, unsigned wall_seconds) {
  EndAfter(wall_seconds);
  const std::string report = ReportOf(work);
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(report.empty() ? 0 : 1);
}

// The parts' bounds below are the POSIX build's: the hostile whole runs that use them are not
// run on Windows (their test entry is POSIX only), so here they only let that code build.
double ProcessorSeconds() { return SpentTicks() / 1e7; }
void BoundProcessorTime(double) {}
long long StatusBytes(const std::string&) { return 0; }
void ResetPeakResidentSet() {}
long long ResidentBytes() { return 0; }
void BoundResidentSet(long long) {}
void BoundAddressSpace(long long) {}

}  // namespace dolmet::testing
