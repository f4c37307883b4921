// File names kept as bytes through the program's UTF-16 strings.
#include "platform/runtime/file_names.h"

#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "tests/support/seeded_random.h"

namespace rt {
namespace {

struct NameCase {
  const char* what;
  std::string bytes;
  std::u16string name;
};

TEST(FileNames, ValidUtf8ReadsAsTextAndEveryOtherByteIsKept) {
  const NameCase cases[] = {
      {"ASCII", "/opt/dolmet", u"/opt/dolmet"},
      {"Cyrillic", "/home/\xD0\xB0", u"/home/а"},
      {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a Latin-1 byte", "/caf\xE9/x", u"/caf\xDCE9/x"},
      {"a lone continuation byte", "\x80", u"\xDC80"},
      {"a cut sequence", "\xD0", u"\xDCD0"},
      {"an overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"an encoded surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
      {"past Unicode", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(FileNameFromBytes(c.bytes), c.name) << c.what;
    EXPECT_EQ(FileNameToBytes(c.name), c.bytes) << c.what;
  }
}

TEST(FileNames, AnyBytesComeBackAsTheyWere) {
  dolmet::testing::SeededRandom next(2027);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(next(24), '\0');
    for (char& b : bytes) b = static_cast<char>(next(256));
    EXPECT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes);
  }
}

TEST(FileNames, AShownNameReadsTheEscapedBytesAsReplacements) {
  EXPECT_EQ(ToUtf8(FileNameFromBytes("/caf\xE9")), "/caf\xEF\xBF\xBD");
  EXPECT_EQ(FileNameToBytes(u"\xD800x"), "\xEF\xBF\xBDx") << "a lone surrogate no byte stands for";
}

}  // namespace
}  // namespace rt
