// The engine's side of the peer comparison. For each template, in rounds (at least 5, and at
// least a second of them), three kinds of work, each writing its result into the output
// folder under the given prefix and the template's name:
//   whole-  the program's whole workflow: Open, WholeStory, Copy, Close, Documents.Add,
//           PasteAndFormat, HomeKey, the 25 replacements as the program makes them, SaveAs2;
//   open-   Open, the 25 replacements, SaveAs2;
//   floor-  the package read, inflated, deflated and written with libdeflate alone.
// Prints, per template, its path and the best time of each in milliseconds.
// With --once whole|open|none, makes that work once (none: only starts the engine), for a
// measure of one round's peak memory from outside the process.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "bench/floor_round_trip.h"
#include "bench/whole_run.h"

namespace {

// The best of at least 5 rounds and of at least one second of rounds.
template <typename Round>
double BestMilliseconds(Round round) {
  double best = 1e30, spent = 0;
  for (int rounds = 0; rounds < 5 || spent < 1000; ++rounds) {
    const double ms = round();
    spent += ms;
    if (ms < best) best = ms;
  }
  return best;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--once") {
    bench::RegisterEngine();
    const std::string_view work = argv[2];
    const std::filesystem::path out = argv[3], file = argv[4];
    if (work == "none") return 0;
    auto word = work == "whole" ? bench::StartWorkingDocument(file) : bench::OpenDocument(file);
    bench::ReplaceAllPlaceholders(word);
    bench::SaveAs2(word, out);
    bench::Quit(word);
    return 0;
  }
  if (argc < 3) {
    std::cerr << "usage: engine_run <output folder> <file.docx>...\n"
                 "       engine_run --once whole|open|none <output.docx> <file.docx>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  bench::RegisterEngine();
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    const std::string name = file.filename().string();
    const double whole = BestMilliseconds([&] {
      const auto start = std::chrono::steady_clock::now();
      auto word = bench::StartWorkingDocument(file);
      bench::ReplaceAllPlaceholders(word);
      bench::SaveAs2(word, out / ("whole-" + name));
      const double ms = Since(start);
      bench::Quit(word);
      return ms;
    });
    const double open = BestMilliseconds([&] {
      const auto start = std::chrono::steady_clock::now();
      auto word = bench::OpenDocument(file);
      bench::ReplaceAllPlaceholders(word);
      bench::SaveAs2(word, out / ("open-" + name));
      const double ms = Since(start);
      bench::Quit(word);
      return ms;
    });
    const double floor = BestMilliseconds([&] {
      const auto start = std::chrono::steady_clock::now();
      bench::FloorRoundTrip(file, out / ("floor-" + name));
      return Since(start);
    });
    std::cout << file.string() << " " << whole << " " << open << " " << floor << "\n";
  }
  return 0;
}
