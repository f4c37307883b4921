#include "tools/wordscript/tokenizer.h"

#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "tools/wordscript/script_error.h"

namespace wordscript {
namespace {

using automation::Variant;

// Tokens in a compact form: kind letter and text, e.g. "I:x S:год N:5 ; $".
std::string Describe(std::u16string_view source) {
  std::string out;
  for (const Token& t : Tokenize(source)) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case Token::Kind::kIdentifier: out += "I:" + rt::ToUtf8(t.text); break;
      case Token::Kind::kNumber:
        out += "N:" + rt::ToUtf8(t.value.TypeName()) + ":" + rt::ToUtf8(t.value.AsString());
        break;
      case Token::Kind::kString: out += "S:" + rt::ToUtf8(t.value.AsString()); break;
      case Token::Kind::kSymbol: out += rt::ToUtf8(t.text); break;
      case Token::Kind::kEndOfStatement: out += ";" + std::to_string(t.line); break;
      case Token::Kind::kEndOfScript: out += "$"; break;
    }
  }
  return out;
}

TEST(Tokenizer, Table) {
  struct Case {
    std::u16string source;
    std::string tokens;
  } cases[] = {
      {u"x.Selection.Find.Text = \"год\"", "I:x . I:Selection . I:Find . I:Text = S:год ;1 $"},
      {u"s = \"say \"\"hi\"\"\" & \"\"", "I:s = S:say \"hi\" & S: ;1 $"},
      // Integer when 16 bits hold it, else Long; & and % suffixes as in VB.
      {u"a 1, 32767, 32768, 2147483647, 5&, 7%",
       "I:a N:Integer:1 , N:Integer:32767 , N:Long:32768 , N:Long:2147483647 , N:Long:5 , N:Integer:7 ;1 $"},
      {u"a = 1 & 2", "I:a = N:Integer:1 & N:Integer:2 ;1 $"},
      {u"x.Execute Replace:=1 ' replace one\r\n\r\nRem a remark\nCall x.Quit()",
       "I:x . I:Execute I:Replace := N:Integer:1 ;1 ;2 ;3 I:Call I:x . I:Quit ( ) ;4 $"},
      {u"x.Open _\n  \"a.docx\"\nPrint 1", "I:x . I:Open S:a.docx ;2 I:Print N:Integer:1 ;3 $"},
      {u"a = 1: b = 2 <> -3", "I:a = N:Integer:1 ;1 I:b = N:Integer:2 <> - N:Integer:3 ;1 $"},
      {u"my_var2 = Chr(13)", "I:my_var2 = I:Chr ( N:Integer:13 ) ;1 $"},
      {u"", ";1 $"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(c.source), c.tokens) << rt::ToUtf8(c.source);
  }
}

TEST(Tokenizer, ErrorsCarryTheirLine) {
  struct Case {
    std::u16string source;
    int number;
    int line;
  } cases[] = {
      {u"a = 1\nb = \"open", 1033, 2}, {u"a = \"two\nlines\"", 1033, 1},
      {u"\n\nx = 2147483648", 6, 3},   {u"x = 40000%", 6, 1},
      {u"x = 12abc", 1002, 1},         {u"x = 1.5", 0, 0},  // the tokenizer takes 1 . 5; the parser rejects it
      {u"x = [1]", 1002, 1},           {u"x = 1 ; 2", 1002, 1},
      {u"год = 1", 1002, 1},  // names are ASCII
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::ToUtf8(c.source));
    try {
      Tokenize(c.source);
      EXPECT_EQ(c.number, 0);
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Line(), c.line);
    }
  }
}

}  // namespace
}  // namespace wordscript
