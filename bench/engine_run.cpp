// The engine's side of the peer comparison: for each file, the peers' work — load it, make
// the 25 replacements, save to memory — several times; prints the best time in milliseconds,
// then the best time of the package round trip alone (read, parse the main part, serialize,
// write), the part of that work no story or find is in.
#include <chrono>
#include <iostream>

#include "bench/whole_run.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: engine_run <file.docx>...\n";
    return 2;
  }
  bench::RegisterEngine();
  for (int i = 1; i < argc; ++i) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
      const auto start = std::chrono::steady_clock::now();
      auto word = bench::OpenDocument(argv[i]);
      bench::ReplaceAllPlaceholders(word);
      const std::string bytes = bench::SaveToMemory(word);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      bench::Quit(word);
      if (ms < best) best = ms;
    }
    double floor = 1e30;
    for (int round = 0; round < 5; ++round) {
      const auto start = std::chrono::steady_clock::now();
      const std::string bytes = bench::PackageRoundTrip(argv[i]);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (ms < floor) floor = ms;
    }
    std::cout << argv[i] << " " << best << " " << floor << "\n";
  }
  return 0;
}
