// The engine's side of the peer comparison: for each file, the peers' work — load it, make
// the 25 replacements, save to memory — in rounds (at least 5, and at least a second of them);
// prints the best time in milliseconds,
// then the best time of the package round trip alone (read, parse the main part, serialize,
// write), the part of that work no story or find is in.
#include <chrono>
#include <iostream>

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
  if (argc < 2) {
    std::cerr << "usage: engine_run <file.docx>...\n";
    return 2;
  }
  bench::RegisterEngine();
  for (int i = 1; i < argc; ++i) {
    const double best = BestMilliseconds([&] {
      const auto start = std::chrono::steady_clock::now();
      auto word = bench::OpenDocument(argv[i]);
      bench::ReplaceAllPlaceholders(word);
      const std::string bytes = bench::SaveToMemory(word);
      const double ms = Since(start);
      bench::Quit(word);
      return ms;
    });
    const double floor = BestMilliseconds([&] {
      const auto start = std::chrono::steady_clock::now();
      const std::string bytes = bench::PackageRoundTrip(argv[i]);
      return Since(start);
    });
    std::cout << argv[i] << " " << best << " " << floor << "\n";
  }
  return 0;
}
