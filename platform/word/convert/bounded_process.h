#pragma once
// Runs an outside program directly (no shell), in a process group of its own, bounded in time,
// address space and the size of the files it writes, without network where the system allows,
// and never outliving the caller: past a bound, on the caller's word, or when the caller's
// process ends however it ends, the whole group is killed, helpers it started included.
//
// The POSIX implementation (bounded_process_posix.cpp) puts a small supervising process between the
// caller and the program: the supervisor holds one end of a pipe whose other end only the caller
// holds, and kills the program's group as soon as that pipe closes. Where user namespaces are
// allowed, the program also runs in network and process-id namespaces of its own, so that it
// reaches no network and everything it starts dies with it.
//
// The Windows implementation (bounded_process_windows.cpp) starts the program in a job object
// that bounds the committed memory of each of its processes and ends them all when its last
// handle closes, which happens however the caller ends. Windows bounds neither the size of the
// files a process writes nor, without a firewall rule, its network: there those two are not
// enforced while it runs, and the caller checks what was written afterwards.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace word::convert {

struct ProcessRun {
  std::filesystem::path program;                           // an absolute path; PATH is not searched
  std::vector<std::string> arguments;                      // after the program's own name
  std::filesystem::path working_folder;                    // where it runs
  std::map<std::string, std::string> environment_changes;  // set over the caller's environment
  std::filesystem::path output_file;                       // its stdout and stderr go here (stdin is /dev/null)
  std::chrono::milliseconds bound{60000};
  uint64_t address_space_limit = 0;  // bytes of address space for each of its processes; 0: no limit
  uint64_t file_size_limit = 0;      // the largest file it may write, in bytes; 0: no limit
  bool without_network = false;      // in a network namespace of its own, where the system allows one
  // Called on the caller's thread about every 20 ms while the program runs (a window keeps
  // painting, a user may cancel); returning false stops the program (Status::kCancelled).
  std::function<bool()> keep_waiting;
};

struct ProcessOutcome {
  enum class Status { kExited, kKilledBySignal, kTimedOut, kCancelled, kCouldNotStart };
  Status status = Status::kCouldNotStart;
  int code = 0;  // exit status, signal number, or the system's error number for kCouldNotStart
};

// Whether the program was stopped for writing a file past file_size_limit.
bool StoppedAtFileSizeLimit(const ProcessOutcome& outcome);

// Waits until the program ends, the bound passes or keep_waiting says stop. Whatever is left of
// its process group once it has ended is killed as well, so nothing it started outlives the call.
ProcessOutcome RunBounded(const ProcessRun& run);

// The program as PATH finds it (the first executable file of that name), or empty.
std::filesystem::path FindOnPath(const std::string& name);

}  // namespace word::convert
