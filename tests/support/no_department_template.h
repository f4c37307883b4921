#pragma once
// A department's template installed on the machine that runs the tests must
// not take the place of the template a test gives the program: the XDG
// configuration folders (on Windows the application data folders) are pointed
// where there is none, for the rest of the test program.
#include "tests/support/environment.h"

namespace dolmet::testing {

inline void LookForNoDepartmentTemplate() {
  // Given back when the test program ends: every test of it wants the same.
  static Environment environment;
  constexpr const char* kNowhere = "/nonexistent/dolmet-tests-config";
  environment.Set("XDG_CONFIG_HOME", kNowhere);
  environment.Set("XDG_CONFIG_DIRS", kNowhere);
  environment.Set("APPDATA", kNowhere);
  environment.Set("ProgramData", kNowhere);
}

}  // namespace dolmet::testing
