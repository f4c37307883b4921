#pragma once
// The tests' one source of random numbers. The seed is fixed, so that a case a
// random test finds comes back on every run and on every machine.
//
//   dolmet::testing::SeededRandom next(12345);
//   const uint32_t where = next(text.size());   // 0 .. size - 1
#include <cstdint>

namespace dolmet::testing {

class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : state_(seed) {}

  // A number from 0 to n - 1 (n > 0). A linear congruential step, its low bits
  // dropped as they repeat soonest.
  uint32_t operator()(uint32_t n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % n;
  }

 private:
  uint32_t state_;
};

}  // namespace dolmet::testing

// The engine's tests still spell the helpers' namespace the old way.
namespace dolmet_test = dolmet::testing;
