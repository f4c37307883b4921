#pragma once
// The error number a call raised, for the automation tests.
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "tests/platform/automation/recorder.h"

namespace automation {

// The number of the RuntimeError `f` raised, 0 when it raised none.
inline int ErrorOf(auto&& f) {
  try {
    f();
  } catch (const rt::RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace automation
