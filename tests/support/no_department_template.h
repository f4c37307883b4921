#pragma once
// A department's template installed on the machine that runs the tests must
// not take the place of the template a test gives the program: the XDG
// configuration folders are pointed where there is none.
#include <cstdlib>

namespace dolmet::testing {

inline void LookForNoDepartmentTemplate() {
  constexpr const char* kNowhere = "/nonexistent/dolmet-tests-config";
#ifdef _WIN32
  _putenv_s("XDG_CONFIG_HOME", kNowhere);
  _putenv_s("XDG_CONFIG_DIRS", kNowhere);
#else
  setenv("XDG_CONFIG_HOME", kNowhere, 1);
  setenv("XDG_CONFIG_DIRS", kNowhere, 1);
#endif
}

}  // namespace dolmet::testing
