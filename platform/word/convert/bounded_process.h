#pragma once
// Runs an outside program directly (no shell), in a process group of its own, and waits for
// it no longer than a bound: past it the whole group is killed, helpers it started included.
#include <chrono>
#include <filesystem>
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
};

struct ProcessOutcome {
  enum class Status { kExited, kKilledBySignal, kTimedOut, kCouldNotStart };
  Status status = Status::kCouldNotStart;
  int code = 0;  // exit status, signal number, or errno for kCouldNotStart
};

// Waits until the program ends or the bound passes. Whatever is left of its process group
// once it has ended is killed as well, so nothing it started outlives the call.
ProcessOutcome RunBounded(const ProcessRun& run);

// The program as PATH finds it (the first executable file of that name), or empty.
std::filesystem::path FindOnPath(const std::string& name);

}  // namespace word::convert
