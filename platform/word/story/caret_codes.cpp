#include "platform/word/story/internal/caret_codes.h"

#include "platform/word/story/internal/code_pages.h"

namespace word::story::detail {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Up to `max` decimal digits from text[at]; returns how many were read.
size_t ReadDigits(std::u16string_view text, size_t at, size_t max, uint32_t& value) {
  size_t n = 0;
  value = 0;
  while (n < max && at + n < text.size() && IsDigit(text[at + n])) {
    value = value * 10 + static_cast<uint32_t>(text[at + n] - u'0');
    ++n;
  }
  return n;
}

CaretCode Char(char16_t c, size_t length) {
  CaretCode code;
  code.kind = CaretCode::kCharacter;
  code.character = c;
  code.length = length;
  return code;
}

CaretCode Special(CaretCode::Kind kind) {
  CaretCode code;
  code.kind = kind;
  code.length = 1;
  return code;
}

// ReadCaretCode without the source text.
CaretCode Read(std::u16string_view text, size_t caret) {
  const size_t at = caret + 1;
  CaretCode invalid;
  invalid.kind = CaretCode::kInvalid;
  if (at >= text.size()) return invalid;
  invalid.length = 1;

  char16_t c = text[at];
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  switch (c) {
    case u'p': return Char(u'\r', 1);
    case u't': return Char(u'\t', 1);
    case u'^': return Char(u'^', 1);
    case u'l': return Char(u'\v', 1);
    case u'm': return Char(u'\f', 1);
    case u'n': return Char(0x0E, 1);
    case u's': return Char(0x00A0, 1);
    case u'~': return Char(0x1E, 1);
    case u'-': return Char(0x1F, 1);
    case u'+': return Char(0x2014, 1);
    case u'=': return Char(0x2013, 1);
    case u'%': return Char(0x00A7, 1);
    case u'v': return Char(0x00B6, 1);
    case u'a': return Char(0x05, 1);
    case u'?': return Special(CaretCode::kAnyCharacter);
    case u'#': return Special(CaretCode::kAnyDigit);
    case u'$': return Special(CaretCode::kAnyLetter);
    case u'w': return Special(CaretCode::kWhiteSpace);
    case u'b': return Special(CaretCode::kSectionBreak);
    case u'f': return Special(CaretCode::kFootnoteMark);
    case u'e': return Special(CaretCode::kEndnoteMark);
    case u'g': return Special(CaretCode::kGraphic);
    case u'd': return Special(CaretCode::kField);
    case u'&': return Special(CaretCode::kMatchedText);
    case u'c': return Special(CaretCode::kClipboard);
    case u'u': {
      uint32_t value = 0;
      size_t n = ReadDigits(text, at + 1, 5, value);
      if (n == 0 || value == 0 || value > 0xFFFF) return invalid;
      return Char(static_cast<char16_t>(value), 1 + n);
    }
    case u'0': {
      uint32_t value = 0;
      size_t n = ReadDigits(text, at + 1, 3, value);
      if (n == 0 || value == 0 || value > 255) return invalid;
      return Char(FromAnsi(static_cast<uint8_t>(value)), 1 + n);
    }
    default: break;
  }
  if (IsDigit(c)) {
    uint32_t value = 0;
    size_t n = ReadDigits(text, at, 3, value);
    if (value == 0 || value > 255) return invalid;
    return Char(value < 128 ? static_cast<char16_t>(value) : FromOem(static_cast<uint8_t>(value)), n);
  }
  return invalid;
}

}  // namespace

CaretCode ReadCaretCode(std::u16string_view text, size_t caret) {
  CaretCode code = Read(text, caret);
  code.source = text.substr(caret, 1 + code.length);
  return code;
}

}  // namespace word::story::detail
