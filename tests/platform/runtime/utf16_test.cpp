#include "platform/runtime/utf16.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Utf16, RoundTripsCyrillicAndSurrogatePairs) {
  const std::u16string text = u"Ёлка год \U0001F600 end";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"Дa"), "\xD0\x94" "a");
}

TEST(Utf16, InvalidInputBecomesReplacementCharacter) {
  EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("a\xD0"), u"a\uFFFD");            // truncated sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");      // overlong form
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(Utf16, AsciiCaseFolding) {
  EXPECT_TRUE(EqualsIgnoreAsciiCase(u"ActiveDocument", u"activedocument"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"Text", u"Texts"));
  EXPECT_EQ(DecimalString(-12), u"-12");
  EXPECT_EQ(DecimalString(0), u"0");
}

}  // namespace
}  // namespace rt
