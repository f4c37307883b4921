// The engine's side of the peer comparison: one kind of work on one template, in a process
// of its own, so that its first round is a fresh process's, as a student's single run is:
//   whole    the program's whole workflow: Open, WholeStory, Copy, Close, Documents.Add,
//            PasteAndFormat, HomeKey, the 25 replacements as the program makes them, SaveAs2;
//   open     Open, the 25 replacements, SaveAs2;
//   floor-N  the package read, inflated, deflated at libdeflate's level N and written with
//            libdeflate alone.
// Prints the first round's time and the median of the rounds after it, in milliseconds.
// With --once whole|open|none, makes that work once and prints nothing (none: only starts the
// engine), for a whole process's time or peak memory measured from outside.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/floor_round_trip.h"
#include "bench/whole_run.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The work's time, without the Quit after it (which the program leaves to the user).
double Work(std::string_view work, const std::filesystem::path& out, const std::filesystem::path& file) {
  const auto start = std::chrono::steady_clock::now();
  if (work.starts_with("floor-")) {
    bench::FloorRoundTrip(file, out, std::stoi(std::string(work.substr(6))));
    return Since(start);
  }
  if (work == "none") return 0;
  auto word = work == "whole" ? bench::StartWorkingDocument(file) : bench::OpenDocument(file);
  bench::ReplaceAllPlaceholders(word);
  bench::SaveAs2(word, out);
  const double ms = Since(start);
  bench::Quit(word);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const bool once = args.size() == 4 && args[0] == "--once";
  if (!once && args.size() != 4) {
    std::cerr << "usage: engine_run whole|open|floor-<level> <output.docx> <file.docx> <rounds after the first>\n"
                 "       engine_run --once whole|open|none <output.docx> <file.docx>\n";
    return 2;
  }
  bench::RegisterEngine();
  const std::string_view work = args[once ? 1 : 0];
  const std::filesystem::path out = args[once ? 2 : 1], file = args[once ? 3 : 2];
  if (once) {
    Work(work, out, file);
    return 0;
  }
  const int rounds = std::stoi(std::string(args[3]));
  std::vector<double> times;
  for (int round = 0; round <= rounds; ++round) times.push_back(Work(work, out, file));
  const double first = times.front();
  times.erase(times.begin());
  double median = first;
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }
  std::cout << first << " " << median << "\n";
  return 0;
}
