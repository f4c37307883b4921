#pragma once
// Runs a piece of a test in a child process whose own work is held to a budget of processor
// time and memory by the kernel: the child prepares what it needs unbounded, then calls
// Bound(), and from there a run past the budget kills it (SIGXCPU) or makes its allocations
// fail. The parent learns how the child ended and what it reported.
//
// POSIX: rlimits and fork (bounded_child_posix.cpp). Windows: a job object that limits the
// process's processor time and committed memory, and no RunInChild (bounded_child_windows.cpp).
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
void Bound(const Budget& budget);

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
