#pragma once
// Splits a script into tokens. Lines end statements; ' and Rem start comments;
// " _" at the end of a line continues the statement on the next one; ':'
// separates statements on one line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"

namespace wordscript {

struct Token {
  enum class Kind {
    kIdentifier,
    kNumber,          // value holds an Integer or Long
    kString,          // value holds the text, "" already read as one quote
    kSymbol,          // text is one of . , ( ) = & + - <> :=
    kEndOfStatement,  // a line end or ':'
    kEndOfScript,
  };
  Kind kind;
  std::u16string text;
  automation::Variant value;
  int line;
};

// Errors (1002, 1033, 6 for a number no type holds) are ScriptErrors with their line.
std::vector<Token> Tokenize(std::u16string_view source);

}  // namespace wordscript
