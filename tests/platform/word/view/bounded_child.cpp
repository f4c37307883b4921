#include "bounded_child.h"

#include <sys/resource.h>

#include <string>

#include "tests/support/bounded_child.h"

namespace word::view::testing {

bool RunsWithin(const ChildBounds& bounds, const std::function<bool()>& work) {
  return dolmet::testing::RunInChild(
             [&]() -> std::string {
               if (!dolmet::testing::kSanitized) {  // AddressSanitizer reserves terabytes of address space
                 rlimit memory{bounds.address_space, bounds.address_space};
                 setrlimit(RLIMIT_AS, &memory);
               }
               return work() ? "" : "the work failed";
             },
             bounds.seconds)
      .Succeeded();
}

}  // namespace word::view::testing
