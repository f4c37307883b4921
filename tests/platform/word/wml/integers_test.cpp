#include "platform/word/wml/internal/integers.h"

#include <limits>

#include <gtest/gtest.h>

namespace word::wml {
namespace {

TEST(WmlIntegers, NumbersAreReadIntoTheirRange) {
  struct Case {
    const char* text;
    IntRange range;
    std::optional<int> expected;
  } cases[] = {
      {"567", kMeasureRange, 567},
      {"-1440", kMeasureRange, -1440},
      {"567.9", kMeasureRange, 567},  // fractional twips, toward zero
      {"-0.5", kMeasureRange, 0},
      {"12abc", kMeasureRange, 12},  // the number at the start, as Word's own reader takes it
      {"-2147483648", kMeasureRange, kMeasureRange.low},
      {"2147483648", kMeasureRange, kMeasureRange.high},
      {"-2147483648", kIdRange, -std::numeric_limits<int>::max()},  // never INT_MIN
      {"9223372036854775807", kIdRange, std::numeric_limits<int>::max()},
      {"1e300", kMeasureRange, kMeasureRange.high},
      {"-1e300", kMeasureRange, kMeasureRange.low},
      {"1e999", kMeasureRange, kMeasureRange.high},  // beyond a double
      {"-1e999", kMeasureRange, kMeasureRange.low},
      {"1e-999", kMeasureRange, 0},
      {"inf", kMeasureRange, kMeasureRange.high},
      {"-inf", kMeasureRange, kMeasureRange.low},
      {"nan", kMeasureRange, std::nullopt},
      {"", kMeasureRange, std::nullopt},
      {"abc", kMeasureRange, std::nullopt},
      {"+5", kMeasureRange, std::nullopt},
      {"40000", {0, 32767}, 32767},
      {"-3", {0, 32767}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInteger(c.text, c.range), c.expected) << c.text;
}

TEST(WmlIntegers, DoublesAreConvertedOnlyInsideTheRange) {
  EXPECT_EQ(ToInteger(1e300), kMeasureRange.high);
  EXPECT_EQ(ToInteger(-1e300, kIdRange), -std::numeric_limits<int>::max());
  EXPECT_EQ(ToInteger(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(ToInteger(-7.99), -7);
}

}  // namespace
}  // namespace word::wml
