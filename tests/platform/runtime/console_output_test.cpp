#include "platform/runtime/console_output.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Records what the seam hands a console or a pipe.
class RecordingSink : public rt::StandardSink {
 public:
  explicit RecordingSink(bool console) : console_(console) {}
  bool IsConsole() override { return console_; }
  void WriteUnits(std::u16string_view units) override { pieces.emplace_back(units); }
  void WriteBytes(std::string_view bytes) override { this->bytes += bytes; }

  std::vector<std::u16string> pieces;
  std::string bytes;

 private:
  bool console_;
};

TEST(ConsoleOutputTest, ConsoleGetsUtf16PiecesAndOtherSinksTheBytes) {
  struct Case {
    const char* name;
    bool console;
    std::string utf8;
    size_t piece_units;
    std::vector<std::u16string> pieces;
    std::string bytes;
  };
  const std::string usage = "Использование: dolmet-check-template\n";
  const std::string bad = "шаблон \xFF.doc\n";
  const std::vector<Case> cases = {
      {"russian text to a console",
       true,
       usage,
       rt::kConsolePieceUnits,
       {u"Использование: dolmet-check-template\n"},
       ""},
      {"russian text to a pipe, unchanged and without a mark", false, usage, rt::kConsolePieceUnits, {}, usage},
      {"a byte that is no UTF-8 reads as U+FFFD on a console",
       true,
       bad,
       rt::kConsolePieceUnits,
       {u"шаблон \uFFFD.doc\n"},
       ""},
      {"the same byte reaches a file as it was", false, bad, rt::kConsolePieceUnits, {}, bad},
      {"long text in bounded pieces", true, "абвгд", 2, {u"аб", u"вг", u"д"}, ""},
      {"a surrogate pair stays in one piece",
       true,
       "а\xF0\x9F\x98\x80"
       "б",
       2,
       {u"а", u"\U0001F600", u"б"},
       ""},
      {"nothing is no write at all", true, "", rt::kConsolePieceUnits, {}, ""},
  };
  for (const Case& c : cases) {
    RecordingSink sink(c.console);
    rt::WriteTo(sink, c.utf8, c.piece_units);
    EXPECT_EQ(sink.pieces, c.pieces) << c.name;
    EXPECT_EQ(sink.bytes, c.bytes) << c.name;
  }
}

TEST(ConsoleOutputTest, CompleteUtf8LengthHoldsBackOnlyAStartedCharacter) {
  struct Case {
    std::string utf8;
    size_t complete;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"abc", 3},
      {"аб", 4},
      {"а\xD0", 2},              // the first byte of "б"
      {"x\xE2\x80", 1},          // two of the three bytes of "—"
      {"x\xE2\x80\x94", 4},      // all three
      {"x\xF0\x9F\x98", 1},      // three of four
      {"x\xF0\x9F\x98\x80", 5},  // all four
      {"x\x80\x80", 3},          // continuation bytes with no lead cannot complete
      {"x\xFF", 2},              // nor can a byte that leads nothing
      {"\xE2\x80\x94\x80", 4},   // one continuation too many
  };
  for (const Case& c : cases) EXPECT_EQ(rt::CompleteUtf8Length(c.utf8), c.complete) << testing::PrintToString(c.utf8);
}

// The stream buffer writes to the real stdout: what it must not do is hand the seam half a
// character, which a console would show as two U+FFFD.
TEST(ConsoleOutputTest, StreamBufferKeepsASplitCharacterTogether) {
  testing::internal::CaptureStdout();
  {
    rt::StandardStreamBuffer buffer(rt::StandardStream::kOutput);
    std::ostream out(&buffer);
    const std::string text = "Шаблон\n";
    out.write(text.data(), 1);
    out.flush();
    out.write(text.data() + 1, static_cast<std::streamsize>(text.size() - 1));
    out << "без перевода строки";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Шаблон\nбез перевода строки");
}

}  // namespace
