#include "tools/wordscript/tokenizer.h"

#include <cstdint>
#include <limits>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "tools/wordscript/script_error.h"

namespace wordscript {
namespace {

using automation::Variant;

bool IsIdentifierStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsIdentifierPart(char16_t c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

class Tokenizer {
 public:
  explicit Tokenizer(std::u16string_view source) : s_(source) {}

  std::vector<Token> Run() {
    while (pos_ < s_.size()) {
      const char16_t c = s_[pos_];
      if (IsBlank(c)) {
        ++pos_;
      } else if (IsLineEnd(c)) {
        EndLine();
        Push(Token::Kind::kEndOfStatement, u"\n", line_ - 1);
      } else if (c == u'\'') {
        SkipComment();
      } else if (c == u'"') {
        ReadString();
      } else if (IsDigit(c)) {
        ReadNumber();
      } else if (IsIdentifierStart(c)) {
        ReadIdentifierOrContinuation();
      } else {
        ReadSymbol();
      }
    }
    Push(Token::Kind::kEndOfStatement, u"\n", line_);
    Push(Token::Kind::kEndOfScript, u"", line_);
    return std::move(tokens_);
  }

 private:
  [[noreturn]] void Fail(const rt::RuntimeError& error) const { throw ScriptError(error, line_); }

  void Push(Token::Kind kind, std::u16string text, int line, Variant value = {}) {
    tokens_.push_back(Token{kind, std::move(text), std::move(value), line});
  }

  // Consumes one line end (CR LF, CR or LF).
  void EndLine() {
    if (s_[pos_] == u'\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\n') ++pos_;
    ++pos_;
    ++line_;
  }

  void SkipComment() {
    while (pos_ < s_.size() && !IsLineEnd(s_[pos_])) ++pos_;
  }

  void ReadString() {
    std::u16string text;
    ++pos_;
    for (;;) {
      if (pos_ >= s_.size() || IsLineEnd(s_[pos_])) Fail(errors::UnterminatedString());
      if (s_[pos_] == u'"') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'"') {
          text += u'"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      text += s_[pos_++];
    }
    Push(Token::Kind::kString, text, line_, Variant::String(text));
  }

  // A literal is an Integer when 16 bits hold it, else a Long; a trailing
  // '&' (no space before it) makes it a Long and '%' an Integer, as in VB.
  // There is no floating-point type, so a literal beyond a Long overflows.
  void ReadNumber() {
    const size_t begin = pos_;
    int64_t value = 0;
    while (pos_ < s_.size() && IsDigit(s_[pos_])) {
      value = value * 10 + (s_[pos_] - u'0');
      if (value > std::numeric_limits<int32_t>::max()) Fail(rt::err::Overflow());
      ++pos_;
    }
    if (pos_ < s_.size() && IsIdentifierPart(s_[pos_])) Fail(errors::SyntaxError());  // 12abc
    char16_t suffix = 0;
    if (pos_ < s_.size() && (s_[pos_] == u'&' || s_[pos_] == u'%')) suffix = s_[pos_++];
    if (suffix == u'%' && value > std::numeric_limits<int16_t>::max()) Fail(rt::err::Overflow());
    const bool is_integer = suffix == u'%' || (suffix == 0 && value <= std::numeric_limits<int16_t>::max());
    Push(Token::Kind::kNumber, std::u16string(s_.substr(begin, pos_ - begin)), line_,
         is_integer ? Variant::Integer(static_cast<int16_t>(value)) : Variant::Long(static_cast<int32_t>(value)));
  }

  void ReadIdentifierOrContinuation() {
    const size_t begin = pos_;
    while (pos_ < s_.size() && IsIdentifierPart(s_[pos_])) ++pos_;
    const std::u16string word(s_.substr(begin, pos_ - begin));
    if (word == u"_" && RestOfLineIsBlank()) {
      while (pos_ < s_.size() && !IsLineEnd(s_[pos_])) ++pos_;
      if (pos_ < s_.size()) EndLine();
      return;
    }
    if (rt::EqualsIgnoreAsciiCase(word, u"Rem")) {
      SkipComment();
      return;
    }
    Push(Token::Kind::kIdentifier, word, line_);
  }

  bool RestOfLineIsBlank() const {
    for (size_t i = pos_; i < s_.size() && !IsLineEnd(s_[i]); ++i) {
      if (!IsBlank(s_[i])) return false;
    }
    return true;
  }

  void ReadSymbol() {
    const char16_t c = s_[pos_];
    const char16_t next = pos_ + 1 < s_.size() ? s_[pos_ + 1] : 0;
    if (c == u':' && next == u'=') {
      pos_ += 2;
      Push(Token::Kind::kSymbol, u":=", line_);
    } else if (c == u'<' && next == u'>') {
      pos_ += 2;
      Push(Token::Kind::kSymbol, u"<>", line_);
    } else if (c == u':') {
      ++pos_;
      Push(Token::Kind::kEndOfStatement, u":", line_);
    } else if (std::u16string_view(u".,()=&+-").find(c) != std::u16string_view::npos) {
      ++pos_;
      Push(Token::Kind::kSymbol, std::u16string(1, c), line_);
    } else {
      Fail(errors::SyntaxError());
    }
  }

  std::u16string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::u16string_view source) { return Tokenizer(source).Run(); }

}  // namespace wordscript
