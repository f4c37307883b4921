// The folding tables against ICU itself, and folding one place against folding the whole.
#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/word/story/case_fold.h"
#include "tests/support/seeded_random.h"

namespace word::story::detail {
namespace {

// Every BMP unit, as one character: the table, the whole-text fold and the inverse look-up
// give what ICU's simple folding gives.
TEST(CaseFold, EveryBmpUnitAsIcuFoldsIt) {
  const char16_t* table = BmpFoldTable();
  std::u16string all;
  for (UChar32 c = 0; c < 0x10000; ++c) {
    // Alternate with a space, so no two surrogates stand together and make a pair.
    all.push_back(static_cast<char16_t>(c));
    all.push_back(u' ');
  }
  const std::u16string folded = FoldCase(all);
  ASSERT_EQ(folded.size(), all.size());
  for (UChar32 c = 0; c < 0x10000; ++c) {
    const UChar32 icu = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    const char16_t expected = U_IS_BMP(icu) ? static_cast<char16_t>(icu) : static_cast<char16_t>(c);
    ASSERT_EQ(table[c], expected) << std::hex << c;
    ASSERT_EQ(folded[2 * static_cast<size_t>(c)], expected) << std::hex << c;
    if (U_IS_SURROGATE(c)) continue;
    char16_t units[8];
    const size_t count = UnitsFoldingTo(expected, units, 8);
    ASSERT_LE(count, 8u) << std::hex << c;
    ASSERT_NE(std::u16string(units, count).find(static_cast<char16_t>(c)), std::u16string::npos) << std::hex << c;
    for (size_t k = 0; k < count; ++k) ASSERT_EQ(table[units[k]], expected) << std::hex << c;
  }
}

TEST(CaseFold, InverseLookUp) {
  struct Case {
    char16_t folded;
    std::u16string units;  // in code point order
  } cases[] = {
      {u'a', u"Aa"},       {u'_', u"_"},
      {u'k', u"Kk\u212A"},                             // the Kelvin sign
      {u'я', u"Яя"},       {u'т', u"Тт\u1C84\u1C85"},  // old Cyrillic forms of te
  };
  for (const Case& c : cases) {
    char16_t units[8];
    const size_t count = UnitsFoldingTo(c.folded, units, 8);
    ASSERT_LE(count, 8u);
    std::u16string got(units, count);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.units) << std::hex << static_cast<int>(c.folded);
  }
  char16_t one[1];
  EXPECT_EQ(UnitsFoldingTo(u'т', one, 1), 4u);  // counted past the room given
  EXPECT_EQ(UnitsFoldingTo(u'A', one, 1), 0u);  // nothing folds to a capital
}

// Folding one place gives that place of the whole fold, surrogate pairs and lone halves
// included.
TEST(CaseFold, OnePlaceAsTheWhole) {
  const std::u16string pieces[] = {u"A",
                                   u"я",
                                   u"Ё",
                                   u"\U00010400",
                                   u"\U00010428",
                                   u"\U0001F600",
                                   std::u16string(1, char16_t(0xD801)),
                                   std::u16string(1, char16_t(0xDC00)),
                                   u"\U0001E900",
                                   u"ß",
                                   u"\u1E9E"};
  dolmet_test::SeededRandom next(7);
  const char16_t* table = BmpFoldTable();
  for (int round = 0; round < 200; ++round) {
    std::u16string text;
    const size_t count = next(12);
    for (size_t i = 0; i < count; ++i) text += pieces[next(std::size(pieces))];
    const std::u16string folded = FoldCase(text);
    ASSERT_EQ(folded.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) ASSERT_EQ(FoldedUnitAt(text, i, table), folded[i]) << round << " " << i;
  }
}

}  // namespace
}  // namespace word::story::detail
