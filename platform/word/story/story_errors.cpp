#include "platform/word/story/internal/story_errors.h"

#include <string>

namespace word::story::errors {

rt::RuntimeError InvalidFindSpecialCharacter(std::u16string_view code) {
  std::u16string text(code);
  text += u" is not a valid special character for the Find What box.";
  return rt::RuntimeError(kInvalidSpecialCharacter, std::move(text));
}

rt::RuntimeError InvalidReplaceSpecialCharacter(std::u16string_view code) {
  std::u16string text(code);
  text += u" is not a valid special character for the Replace With box.";
  return rt::RuntimeError(kInvalidSpecialCharacter, std::move(text));
}

rt::RuntimeError NotAvailable(std::u16string_view what) {
  std::u16string text = u"This method or property is not available because ";
  text += what;
  text += u".";
  return rt::RuntimeError(kNotAvailable, std::move(text));
}

}  // namespace word::story::errors
