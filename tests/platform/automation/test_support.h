#pragma once
// Helpers shared by the automation tests: readable Variants in failure
// messages and the error number a call raised.
#include <ostream>

#include "platform/automation/recorder.h"
#include "platform/automation/variant.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"

namespace automation {

inline void PrintTo(const Variant& value, std::ostream* os) { *os << rt::ToUtf8(DescribeValue(value)); }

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
