#include "platform/runtime/runtime_error.h"

#include "platform/runtime/utf16.h"

namespace rt {

RuntimeError::RuntimeError(int32_t number, std::u16string description, std::u16string for_the_user)
    : std::runtime_error("Run-time error " + std::to_string(number) + ": " + ToUtf8(description)),
      number_(number),
      description_(std::move(description)),
      for_the_user_(std::move(for_the_user)) {}

std::u16string DescriptionWithPath(std::u16string_view message, std::u16string_view path, std::u16string_view reason) {
  std::u16string text(message);
  text += u"\r (";
  text += path;
  text += u")";
  if (!reason.empty()) {
    text += kReasonSeparator;
    text += reason;
  }
  return text;
}

std::u16string ReasonIn(std::u16string_view description, std::u16string_view path) {
  const std::u16string after_path = path.empty()
                                        ? std::u16string(u")") + std::u16string(kReasonSeparator)
                                        : u"\r (" + std::u16string(path) + u")" + std::u16string(kReasonSeparator);
  size_t from = path.empty() ? description.find(u"\r (") : 0;
  if (from != std::u16string_view::npos) {
    const size_t at = description.find(after_path, from);
    if (at != std::u16string_view::npos) return std::u16string(description.substr(at + after_path.size()));
  }
  if (!path.empty()) return LastCyrillicLine(description, path);
  // Not knowing the path, its line is left out by its form.
  std::u16string rest(description);
  if (const size_t line = rest.find(u"\r ("); line != std::u16string::npos) {
    const size_t end = rest.find_first_of(u"\r\n", line + 1);
    rest.erase(line, end == std::u16string::npos ? std::u16string::npos : end - line);
  }
  return LastCyrillicLine(rest);
}

namespace err {
RuntimeError Overflow() { return RuntimeError(kOverflow, u"Overflow"); }
RuntimeError DivisionByZero() { return RuntimeError(kDivisionByZero, u"Division by zero"); }
RuntimeError TypeMismatch() { return RuntimeError(kTypeMismatch, u"Type mismatch"); }
}  // namespace err

}  // namespace rt
