// Caret codes as Word's Find and Replace boxes read them.
#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/story/find.h"
#include "platform/word/story/internal/story_errors.h"
#include "platform/word/story/replacement.h"

namespace word::story {
namespace {

std::u16string Literal(const FindPattern& pattern) {
  std::u16string out;
  for (const FindPattern::Element& e : pattern.Elements()) {
    out.push_back(e.kind == FindPattern::Kind::kCharacter ? e.character : u'\uFFFD');
  }
  return out;
}

std::u16string Expanded(std::u16string_view replacement) {
  return ReplacementTemplate::Parse(replacement).Expand(u"[m]");
}

TEST(CaretCodes, CharactersInBothBoxes) {
  struct Case {
    std::u16string code;
    std::u16string character;
  } cases[] = {
      {u"^p", u"\r"},       {u"^t", u"\t"},         {u"^^", u"^"},      {u"^l", u"\v"},        {u"^m", u"\f"},
      {u"^n", u"\x0E"},     {u"^s", u"\u00A0"},     {u"^~", u"\x1E"},   {u"^-", u"\x1F"},      {u"^+", u"\u2014"},
      {u"^=", u"\u2013"},   {u"^%", u"\u00A7"},     {u"^v", u"\u00B6"}, {u"^P", u"\r"},        {u"^13", u"\r"},
      {u"^9", u"\t"},       {u"^32", u" "},         {u"^032", u" "},    {u"^0151", u"\u2014"}, {u"^0147", u"\u201C"},
      {u"^147", u"\u00F4"}, {u"^u8212", u"\u2014"}, {u"^u1025", u"Ё"},  {u"^1234", u"{4"},     {u"^u10250", u"\u280A"},
      {u"^065", u"A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Literal(FindPattern::Parse(c.code)), c.character) << rt::ToUtf8(c.code);
    EXPECT_EQ(Expanded(c.code), c.character) << rt::ToUtf8(c.code);
  }
}

TEST(CaretCodes, MatchedTextAndClipboardInTheReplaceBoxOnly) {
  EXPECT_EQ(Expanded(u"<^&>"), u"<[m]>");
  EXPECT_EQ(Expanded(u"a^^&b"), u"a^&b");
  ReplacementTemplate clip = ReplacementTemplate::Parse(u"x^cy");
  EXPECT_TRUE(clip.UsesClipboard());
  EXPECT_EQ(clip.Expand(u"", [] { return std::u16string(u"CLIP"); }), u"xCLIPy");
  EXPECT_THROW(clip.Expand(u""), rt::RuntimeError);
}

TEST(CaretCodes, UnknownCodesRaiseWordsError) {
  struct Case {
    std::u16string text;
    bool find_ok;
    bool replace_ok;
    std::u16string code;
  } cases[] = {
      {u"^x", false, false, u"^x"},  {u"ab^", false, false, u"^"},    {u"^&", false, true, u"^&"},
      {u"^c", false, true, u"^c"},   {u"^?", true, false, u"^?"},     {u"^#", true, false, u"^#"},
      {u"^$", true, false, u"^$"},   {u"^w", true, false, u"^w"},     {u"^b", true, false, u"^b"},
      {u"^f", true, false, u"^f"},   {u"^e", true, false, u"^e"},     {u"^g", true, false, u"^g"},
      {u"^d", true, false, u"^d"},   {u"^u", false, false, u"^u"},    {u"^u70000", false, false, u"^u"},
      {u"^0", false, false, u"^0"},  {u"^0300", false, false, u"^0"}, {u"^256", false, false, u"^2"},
      {u"^0x", false, false, u"^0"},
  };
  for (const Case& c : cases) {
    try {
      FindPattern::Parse(c.text);
      EXPECT_TRUE(c.find_ok) << rt::ToUtf8(c.text);
    } catch (const rt::RuntimeError& e) {
      EXPECT_FALSE(c.find_ok) << rt::ToUtf8(c.text);
      EXPECT_EQ(e.Number(), errors::kInvalidSpecialCharacter);
      EXPECT_EQ(e.Description(), c.code + u" is not a valid special character for the Find What box.");
    }
    try {
      ReplacementTemplate::Parse(c.text);
      EXPECT_TRUE(c.replace_ok) << rt::ToUtf8(c.text);
    } catch (const rt::RuntimeError& e) {
      EXPECT_FALSE(c.replace_ok) << rt::ToUtf8(c.text);
      EXPECT_EQ(e.Number(), errors::kInvalidSpecialCharacter);
      EXPECT_EQ(e.Description(), c.code + u" is not a valid special character for the Replace With box.");
    }
  }
}

TEST(CaretCodes, NoLengthLimitHere) {
  std::u16string long_text(1000, u'я');
  EXPECT_EQ(FindPattern::Parse(long_text).Elements().size(), 1000u);
  EXPECT_EQ(Expanded(long_text), long_text);
}

}  // namespace
}  // namespace word::story
