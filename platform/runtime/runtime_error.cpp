#include "platform/runtime/runtime_error.h"

#include "platform/runtime/utf16.h"

namespace rt {

RuntimeError::RuntimeError(int32_t number, std::u16string description)
    : std::runtime_error("Run-time error " + std::to_string(number) + ": " + ToUtf8(description)),
      number_(number),
      description_(std::move(description)) {}

namespace err {
RuntimeError Overflow() { return RuntimeError(kOverflow, u"Overflow"); }
RuntimeError DivisionByZero() { return RuntimeError(kDivisionByZero, u"Division by zero"); }
RuntimeError TypeMismatch() { return RuntimeError(kTypeMismatch, u"Type mismatch"); }
}  // namespace err

}  // namespace rt
