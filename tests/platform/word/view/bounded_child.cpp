#include "bounded_child.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace word::view::testing {

bool RunsWithin(const ChildBounds& bounds, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer reserves terabytes of address space
    rlimit memory{bounds.address_space, bounds.address_space};
    setrlimit(RLIMIT_AS, &memory);
#endif
    alarm(bounds.seconds);
    bool ok = false;
    try {
      ok = work();
    } catch (...) {
      ok = false;
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace word::view::testing
