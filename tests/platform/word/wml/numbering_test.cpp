// The numbering part's one reader and counter, and the one formatter of list numbers: the
// formats, start values no letter stands for, overrides, restarts and hostile values.
#include "platform/word/wml/numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/word/wml/list_number.h"
#include "tests/platform/word/wml/numbering_cases.h"

namespace word::wml {
namespace {

TEST(FormatListNumber, WritesEachFormatAsWordDoes) {
  struct Case {
    int value;
    const char* format;
    std::u16string expected;
  } cases[] = {
      {3, "decimal", u"3"},
      {12, "decimal", u"12"},
      {4, "upperRoman", u"IV"},
      {1994, "upperRoman", u"MCMXCIV"},
      {14, "lowerRoman", u"xiv"},
      {2, "lowerLetter", u"b"},
      {28, "lowerLetter", u"bb"},
      {27, "upperLetter", u"AA"},
      {6, "russianLower", u"е"},
      {9, "russianUpper", u"И"},
      {10, "russianLower", u"к"},  // й is left out
      {5, "decimalZero", u"05"},
      {12, "decimalZero", u"12"},
      {1, "none", u""},
      {1, "bullet", u""},
      {7, "ordinalText", u"7"},
      // Zero has no letter and no numeral: left out there, a digit elsewhere.
      {0, "upperRoman", u""},
      {0, "lowerLetter", u""},
      {0, "russianUpper", u""},
      {0, "decimal", u"0"},
      {0, "decimalZero", u"00"},
      // Bounded whatever the number: letters repeat at most 31 times, Roman numerals stop at 32767.
      {32767, "lowerLetter", std::u16string(31, u'g')},
      {2147483647, "lowerLetter", std::u16string(31, u'w')},
      {2147483647, "russianUpper", std::u16string(31, u'П')},
      {2147483647, "upperRoman", std::u16string(32, u'M') + u"DCCLXVII"},
      {2147483647, "decimal", u"2147483647"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatListNumber(c.value, c.format), c.expected) << c.format << " " << c.value;
}

using testing::Abstract;
using testing::CountingCase;
using testing::CountingCases;
using testing::kW;
using testing::Level;
using testing::List;

class Counting : public ::testing::TestWithParam<CountingCase> {};

TEST_P(Counting, LabelsAsWordCountsThem) {
  pugi::xml_document doc;
  const std::string xml = std::string("<w:numbering xmlns:w=\"") + kW + "\">" + GetParam().numbering + "</w:numbering>";
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const NumberingPart part(doc.document_element(), Names::Of(doc.document_element()));
  ListCounter counter(part);
  for (size_t i = 0; i < GetParam().paragraphs.size(); ++i) {
    const testing::NumberedParagraph& p = GetParam().paragraphs[i];
    const std::optional<ListLabel> label = counter.Next(p.num_id, p.level);
    if (!p.label) {
      EXPECT_FALSE(label) << "paragraph " << i;
    } else {
      ASSERT_TRUE(label) << "paragraph " << i;
      EXPECT_EQ(label->text, p.label) << "paragraph " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Counting, ::testing::ValuesIn(CountingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberingPart, ReadsSuffixAndTheLevelsProperties) {
  pugi::xml_document doc;
  const std::string xml =
      std::string("<w:numbering xmlns:w=\"") + kW + "\">" +
      Abstract(0, Level(0, "%1", "1", "decimal", "<w:suff w:val=\"space\"/><w:pPr><w:ind w:left=\"720\"/></w:pPr>") +
                      Level(1, "%2", "1", "decimal", "<w:suff w:val=\"nothing\"/>") + Level(2, "%3")) +
      List(1, 0) + "</w:numbering>";
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const NumberingPart part(doc.document_element(), Names::Of(doc.document_element()));
  ASSERT_TRUE(part.Level(1, 0));
  EXPECT_EQ(part.Level(1, 0)->suffix, ListSuffix::kSpace);
  EXPECT_EQ(part.Level(1, 1)->suffix, ListSuffix::kNothing);
  EXPECT_EQ(part.Level(1, 2)->suffix, ListSuffix::kTab);
  EXPECT_STREQ(part.Level(1, 0)->paragraph_properties.first_child().name(), "w:ind");
  EXPECT_FALSE(part.Level(1, 1)->paragraph_properties);
}

}  // namespace
}  // namespace word::wml
