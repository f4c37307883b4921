#pragma once
// Runs a piece of a test in a child process whose own work is held to a budget of processor
// time and memory by the kernel: the child prepares what it needs unbounded, then calls
// Bound(), and from there a run past the budget kills it (SIGXCPU) or makes its allocations
// fail. The parent learns how the child ended and what it reported.
//
// POSIX: rlimits and fork (bounded_child_posix.cpp). Windows: a job object that limits the
// process's processor time and committed memory, and no RunInChild (bounded_child_windows.cpp).
#include <exception>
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

// What `work` reports, or what it threw, as a child's report.
inline std::string ReportOf(const std::function<std::string()>& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    return std::string("exception: ") + error.what();
  } catch (...) {
    return "exception";
  }
}

struct Budget {
  double cpu_seconds = 2;
  long long memory_bytes = 500ll << 20;
};

// The child's side: from now on at most `budget` more processor time and address space.
void Bound(const Budget& budget);

// For a run of several parts, each held to its own budget (POSIX only: the tests that use
// these run in children of their own, which Windows' build leaves out).
// The processor time the process has used so far, in seconds.
double ProcessorSeconds();
// At most `seconds` more processor time from now (scaled for the sanitizer), past which
// SIGXCPU ends the process. Only the soft limit is set, so that the next part can be given its own.
void BoundProcessorTime(double seconds);
// A field of /proc/self/status ("VmSize", "VmPeak", "VmHWM"…) in bytes; 0 when absent.
long long StatusBytes(const std::string& field);
// Starts the count of the largest resident set afresh (VmHWM), so that each part's own peak can be read.
void ResetPeakResidentSet();
// The resident set: what the process holds in memory now.
long long ResidentBytes();
// Ends the process with status 3 as soon as its resident set passes `bytes` above what it is
// now, looked at every 10 ms by a thread of its own. For a process with threads of a library
// (Qt's), whose reserved stacks and allocation arenas an address-space limit would count as
// memory used; the exact peak is VmHWM, to be read when the work is done.
void BoundResidentSet(long long bytes);
// From now on at most `bytes` of address space above what the process has now; none under the
// sanitizer, whose shadow memory is reserved up front.
void BoundAddressSpace(long long bytes);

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
ChildEnd RunInChild(const std::function<std::string()>& work, unsigned wall_seconds = 120);

// For a child that gtest starts afresh (a death test in the "threadsafe" style, for a
// process whose other threads make fork unsafe): ends the child with what `work` reported on
// standard error, status 0 when it reported nothing.
[[noreturn]] void ExitReporting(const std::function<std::string()>& work, unsigned wall_seconds = 120);

}  // namespace dolmet::testing
