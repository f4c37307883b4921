#include "tools/wordscript/script_error.h"

#include "platform/runtime/utf16.h"

namespace wordscript {

ScriptError::ScriptError(int32_t number, std::u16string description, int line)
    : std::runtime_error(rt::ToUtf8(u"Run-time error '" + rt::DecimalString(number) + u"': " + description)),
      number_(number),
      description_(std::move(description)),
      line_(line) {}

ScriptError::ScriptError(const rt::RuntimeError& error, int line)
    : ScriptError(error.Number(), error.Description(), line) {}

std::u16string ScriptError::Message() const {
  return u"Run-time error '" + rt::DecimalString(number_) + u"': " + description_ + u" (line " +
         rt::DecimalString(line_) + u")";
}

namespace errors {
rt::RuntimeError SyntaxError() { return rt::RuntimeError(1002, u"Syntax error"); }
rt::RuntimeError UnterminatedString() { return rt::RuntimeError(1033, u"Unterminated string constant"); }
rt::RuntimeError InvalidProcedureCall() { return rt::RuntimeError(5, u"Invalid procedure call or argument"); }
rt::RuntimeError SubOrFunctionNotDefined() { return rt::RuntimeError(35, u"Sub or Function not defined"); }
rt::RuntimeError OutOfStackSpace() { return rt::RuntimeError(28, u"Out of stack space"); }
rt::RuntimeError InternalError() { return rt::RuntimeError(51, u"Internal error"); }
rt::RuntimeError ObjectNotSet() { return rt::RuntimeError(91, u"Object variable or With block variable not set"); }
rt::RuntimeError ObjectRequired() { return rt::RuntimeError(424, u"Object required"); }
}  // namespace errors

}  // namespace wordscript
