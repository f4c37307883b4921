#include "platform/runtime/utf16.h"
#include "platform/runtime/runtime_error.h"
#include "tests/support/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace rt {
namespace {

TEST(Utf16, RoundTripsCyrillicAndSurrogatePairs) {
  const std::u16string text = u"Ёлка год \U0001F600 end";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"Дa"),
            "\xD0\x94"
            "a");
}

TEST(Utf16, InvalidInputBecomesReplacementCharacter) {
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("a\xD0"), u"a\uFFFD");                                // truncated sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");                        // overlong form
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}

// The decoding rules one sequence at a time, as plainly as they can be written: the fast
// paths over ASCII and two-byte letters must give exactly this.
std::u16string DecodeOneByOne(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t min = extra == 1 ? 0x80 : extra == 2 ? 0x800 : extra == 3 ? 0x10000 : 0;
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

TEST(Utf16, DecodingAtEveryAlignment) {
  // Pieces that meet the eight-byte steps at every offset: letters, overlong and truncated
  // two-byte forms, a continuation alone, longer sequences and surrogates encoded in UTF-8.
  const std::string pieces[] = {
      "a",    " ",        "Я", "ё",        "\xC2\x80",   "\xDF\xBF",     "\xC1\xBF", "\xC0\x80", "\xD0",
      "\x90", "\xD0\x61", "€", "\xE2\x82", "\U0001F600", "\xED\xA0\x80", "\xFF",     "\x7F",     "\xD0\xC0"};
  dolmet::testing::SeededRandom next(5);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const size_t count = next(24);
    for (size_t i = 0; i < count; ++i) text += pieces[next(std::size(pieces))];
    ASSERT_EQ(FromUtf8(text), DecodeOneByOne(text)) << round;
    std::u16string appended = u"x";
    AppendFromUtf8(appended, text);
    ASSERT_EQ(appended, u"x" + DecodeOneByOne(text)) << round;
  }
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
  } cases[] = {
      {"abcdefgh", u"abcdefgh"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2", u"Прив"},
      {"a\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2", u"aПрив"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0", u"При\uFFFD"},            // cut at the end of a step
      {"\xD0\x9F\xC1\x80\xD0\xB8\xD0\xB2", u"П\uFFFD\uFFFDив"},  // overlong in the middle
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xE2\x82\xAC", u"При\uFFFD€"},
      {"Полученные результаты, abcdefghijklmnopq.", u"Полученные результаты, abcdefghijklmnopq."},
      {"ПолученныеПолученные\xC1\x80ные", u"ПолученныеПолученные\uFFFD\uFFFDные"},
  };
  for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf16, AsciiCaseFolding) {
  EXPECT_TRUE(EqualsIgnoreAsciiCase(u"ActiveDocument", u"activedocument"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"Text", u"Texts"));
  EXPECT_EQ(DecimalString(-12), u"-12");
  EXPECT_EQ(DecimalString(0), u"0");
}

// Word's sentence stays whole for automation clients, the path follows on its
// own line as Word puts it, and the reason in Russian after a dash: the two
// languages never run together, and the reason can be taken back out.
TEST(Utf16, AReasonFollowsThePathAfterItsSeparator) {
  EXPECT_EQ(DescriptionWithPath(u"Word experienced an error trying to open the file.", u"/a/b.doc", u"файл повреждён"),
            u"Word experienced an error trying to open the file.\r (/a/b.doc) — файл повреждён");
  EXPECT_EQ(DescriptionWithPath(u"This is not a valid file name.", u"/a/b.doc"),
            u"This is not a valid file name.\r (/a/b.doc)");
  struct Case {
    std::u16string description, path, reason;
  };
  const Case cases[] = {
      {u"Sorry.\r (/a/b.doc) — файл не найден", u"", u"файл не найден"},
      {u"Sorry.\r (/a/b.doc) — файл не найден", u"/a/b.doc", u"файл не найден"},
      // A path with the separator in it: the reason is what follows the path.
      {u"Sorry.\r (/Записка — черновик.doc) — файл — документ Word 97", u"/Записка — черновик.doc",
       u"файл — документ Word 97"},
      {u"Sorry.\r (/Записка — черновик.doc) — файл — документ Word 97", u"", u"файл — документ Word 97"},
      {u"Sorry.\r (/Мои/b.doc)", u"", u""},
      {u"Sorry.\r (/Мои/b.doc)", u"/Мои/b.doc", u""},
      {u"Command failed\rдиск переполнен", u"", u"диск переполнен"},
      {u"Command failed", u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReasonIn(c.description, c.path), c.reason) << ToUtf8(c.description);
}

TEST(Utf16, LastCyrillicLine) {
  EXPECT_EQ(LastCyrillicLine(u"Sorry.\r (/Мои/a.doc)\rфайл не найден"), u"файл не найден");
  EXPECT_EQ(LastCyrillicLine(u"Sorry.\r (/Мои/a.doc)", u"/Мои/a.doc"), u"") << "the path line is passed over";
  EXPECT_EQ(LastCyrillicLine(u"Command failed"), u"");
  EXPECT_EQ(LastCyrillicLine(u"один\nдва\nthree"), u"два");
}

// Low byte first, as the names in binary formats are stored.
TEST(Utf16, LittleEndianBytes) {
  EXPECT_EQ(Utf16LeBytes(u"Aж"), std::string("A\0\x36\x04", 4));
  EXPECT_EQ(Utf16LeBytes(u""), "");
}

}  // namespace
}  // namespace rt
