// The text check's vector step against its plain loop: the same verdict, at the same place,
// for every input.
#include "platform/word/package/xml_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/seeded_random.h"

namespace word::package::detail {
namespace {

// Pieces that stop a run of plain text or pass inside it, each put at every place in and
// across the vector's 16-byte blocks.
constexpr std::string_view kPieces[] = {
    "\x01",
    "\x7F",
    "\x1B",
    "\x80",
    "\xFF",
    "&#1;",
    "&#x1F;",
    "&#9;",
    "&#1114112;",
    "&amp;",
    "&",
    "\xD0\x96",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC1\xBF",
    "\xD0z",
    "\xD0\x96\x96",
    "\xE2\x82z",
    "\xED\xA0\x80",
    "\xEF\xBF\xBE",
    "\xF4\x90\x80\x80",
    "\t\r\n",
    "\xD0",
    "",
};

void ExpectSameVerdict(const std::string& bytes, const std::string& what) {
  const std::string plain = Utf8TextProblem(bytes, TextCheckStep::kPlain);
  for (const TextCheckStep step : AvailableTextCheckSteps()) {
    EXPECT_EQ(Utf8TextProblem(bytes, step), plain) << what << ", step " << static_cast<int>(step);
  }
}

TEST(XmlTextCheck, EveryStepGivesThePlainLoopsVerdict) {
  const std::vector<TextCheckStep> steps = AvailableTextCheckSteps();
  ASSERT_EQ(steps.front(), TextCheckStep::kPlain);
  for (const std::string_view piece : kPieces) {
    for (const std::string_view filler : {"x", "\xD0\xB6", "<w:t>"}) {
      for (size_t before = 0; before < 40; ++before) {
        for (const size_t after : {0, 1, 14, 15, 16, 17, 33}) {
          std::string bytes;
          for (size_t k = 0; k < before; ++k) bytes += filler;
          bytes += piece;
          for (size_t k = 0; k < after; ++k) bytes += filler;
          ExpectSameVerdict(bytes, "piece " + std::to_string(&piece - kPieces) + ", " + std::to_string(before) +
                                       " fillers before, " + std::to_string(after) + " after");
        }
      }
    }
  }
}

// Mostly plain text with now and then a byte of any value, so that faults fall anywhere in
// a block, next to lead bytes cut by a block's end and to references.
TEST(XmlTextCheck, RandomBytesGetThePlainLoopsVerdict) {
  dolmet::testing::SeededRandom next(20270103);
  constexpr std::string_view kCommon[] = {"a", " ", "<", ">", "=", "\"", "\xD0\xB6", "\xD1\x8F", "&#", "3", ";"};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const uint32_t length = next(200);
    while (bytes.size() < length) {
      if (next(60) == 0) {
        bytes += static_cast<char>(next(256));
      } else {
        bytes += kCommon[next(std::size(kCommon))];
      }
    }
    ExpectSameVerdict(bytes, "round " + std::to_string(round));
  }
}

TEST(XmlTextCheck, EveryStepCountsTheMarkupThePlainLoopCounts) {
  dolmet::testing::SeededRandom next(7);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    // Long enough, now and then, for a lane's counter to fill.
    const uint32_t length = round % 10 == 0 ? 5000 + next(100) : next(100);
    for (uint32_t k = 0; k < length; ++k) bytes += "<=a\xD0"[next(4)];
    const MarkupCounts plain = CountMarkup(bytes, TextCheckStep::kPlain);
    for (const TextCheckStep step : AvailableTextCheckSteps()) {
      EXPECT_EQ(CountMarkup(bytes, step), plain) << "round " << round << ", step " << static_cast<int>(step);
    }
  }
  EXPECT_EQ(CountMarkup("<a b=\"1\" c=\"2\"/><d>x</d><e f=\"g\"/>"), (MarkupCounts{4, 3}));
}

}  // namespace
}  // namespace word::package::detail
