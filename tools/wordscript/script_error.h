#pragma once
// A script's failure: the run-time error number and text a VB client would
// see, and the script line it happened on.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace wordscript {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int32_t number, std::u16string description, int line);
  ScriptError(const rt::RuntimeError& error, int line);

  int32_t Number() const { return number_; }
  const std::u16string& Description() const { return description_; }
  int Line() const { return line_; }
  // The one line the tool prints: Run-time error 'N': description (line L)
  std::u16string Message() const;

 private:
  int32_t number_;
  std::u16string description_;
  int line_;
};

// The language's own errors, by the numbers and texts VB gives them.
namespace errors {
rt::RuntimeError SyntaxError();              // 1002, found before anything runs
rt::RuntimeError UnterminatedString();       // 1033
rt::RuntimeError InvalidProcedureCall();     // 5
rt::RuntimeError SubOrFunctionNotDefined();  // 35
rt::RuntimeError OutOfStackSpace();          // 28
rt::RuntimeError InternalError();            // 51
rt::RuntimeError ObjectNotSet();             // 91
rt::RuntimeError ObjectRequired();           // 424
}  // namespace errors

}  // namespace wordscript
