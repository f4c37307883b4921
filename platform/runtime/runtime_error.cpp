#include "platform/runtime/runtime_error.h"

#include "platform/runtime/utf16.h"

namespace rt {

RuntimeError::RuntimeError(int32_t number, std::u16string description, std::u16string for_the_user)
    : std::runtime_error("Run-time error " + std::to_string(number) + ": " + ToUtf8(description)),
      number_(number),
      description_(std::move(description)),
      for_the_user_(std::move(for_the_user)) {}

namespace err {
RuntimeError Overflow() { return RuntimeError(kOverflow, u"Overflow"); }
RuntimeError DivisionByZero() { return RuntimeError(kDivisionByZero, u"Division by zero"); }
RuntimeError TypeMismatch() { return RuntimeError(kTypeMismatch, u"Type mismatch"); }
}  // namespace err

}  // namespace rt
