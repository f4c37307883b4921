#pragma once
// Word's caret codes (^p, ^t, ^u8212, ...) as its Find and Replace boxes read them.
#include <cstddef>
#include <string>
#include <string_view>

namespace word::story::detail {

struct CaretCode {
  enum Kind {
    kCharacter,
    kAnyCharacter,
    kAnyDigit,
    kAnyLetter,
    kWhiteSpace,
    kSectionBreak,
    kFootnoteMark,
    kEndnoteMark,
    kGraphic,
    kField,
    kMatchedText,
    kClipboard,
    kInvalid,
  };
  Kind kind = kInvalid;
  char16_t character = 0;
  size_t length = 0;      // units read after the caret
  std::u16string source;  // the code as written (caret included), for the error message
};

// Reads the code whose caret stands at text[caret]. Letters are read without regard to case.
CaretCode ReadCaretCode(std::u16string_view text, size_t caret);

}  // namespace word::story::detail
