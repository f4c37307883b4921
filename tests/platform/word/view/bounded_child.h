#pragma once
// Runs a piece of a test in a child process held to an address-space limit and a deadline,
// so that a document that makes the code run away fails the test instead of hanging it.
#include <cstdint>
#include <functional>

namespace word::view::testing {

struct ChildBounds {
  uint64_t address_space = 1'500'000'000;  // bytes (not applied under AddressSanitizer)
  unsigned seconds = 60;                   // killed by SIGALRM past this
};

// True when `work` returned true in the child within the bounds; false when it returned
// false, threw, crashed, ran out of memory or was killed at the deadline.
bool RunsWithin(const ChildBounds& bounds, const std::function<bool()>& work);

}  // namespace word::view::testing
