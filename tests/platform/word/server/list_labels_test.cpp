// List numbers as a contents entry shows them before its heading: the formats, the levels'
// counters, restarts, and start values no real document uses.
#include <gtest/gtest.h>

#include <string>

#include "platform/word/package/xml.h"
#include "platform/word/server/list_labels.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

struct FormatCase {
  int value;
  const char* format;
  std::u16string expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, WritesTheNumberInItsFormat) {
  EXPECT_EQ(FormatNumber(GetParam().value, GetParam().format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTable,
                         ::testing::Values(FormatCase{12, "decimal", u"12"}, FormatCase{7, "decimalZero", u"07"},
                                           FormatCase{1994, "upperRoman", u"MCMXCIV"},
                                           FormatCase{4, "lowerRoman", u"iv"}, FormatCase{28, "lowerLetter", u"bb"},
                                           FormatCase{3, "upperLetter", u"C"}, FormatCase{6, "russianLower", u"е"},
                                           FormatCase{9, "russianUpper", u"И"}, FormatCase{5, "none", u""},
                                           FormatCase{0, "upperRoman", u""}, FormatCase{0, "decimal", u"0"}, FormatCase{5, "ordinalText", u"5"},
                                           // 32767 is the 1261st round of "g": letters repeat at most 31 times.
                                           FormatCase{32767, "lowerLetter", std::u16string(31, u'g')}));

pugi::xml_document Numbering(const std::string& levels, const std::string& lists) {
  return package::ParseXml(testing::Xml(std::string("<w:numbering xmlns:w=\"") + testing::kW +
                                        "\"><w:abstractNum w:abstractNumId=\"0\">" + levels + "</w:abstractNum>" +
                                        lists + "</w:numbering>"));
}

std::string Level(int level, const std::string& text, const std::string& start = "1",
                  const std::string& format = "decimal") {
  return "<w:lvl w:ilvl=\"" + std::to_string(level) + "\"><w:start w:val=\"" + start + "\"/><w:numFmt w:val=\"" +
         format + "\"/><w:lvlText w:val=\"" + text + "\"/></w:lvl>";
}

TEST(ListLabels, DeeperLevelsRestartUnderEachNewParentAndListsShareTheirAbstractCounter) {
  const pugi::xml_document doc =
      Numbering(Level(0, "%1.") + Level(1, "%1.%2", "1", "lowerLetter"),
                "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/></w:num>"
                "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/>"
                "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>");
  ListLabels labels(doc.document_element(), wml::Names::Of(doc));
  std::vector<std::u16string> seen;
  for (auto [num, level] :
       std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 1}, {2, 0}, {1, 1}, {3, 0}, {0, 0}, {9, 0}}) {
    seen.push_back(labels.Next(num, level).text);
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"1.", u"1.a", u"1.b", u"2.", u"2.a", u"5.", u"", u""}));
}

TEST(ListLabels, AHostileStartIsTakenAsWordsLimit) {
  const pugi::xml_document doc = Numbering(Level(0, "%1", "2147483647", "lowerLetter") + Level(1, "%2", "-5"),
                                           "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
  ListLabels labels(doc.document_element(), wml::Names::Of(doc));
  EXPECT_EQ(labels.Next(1, 0).text, std::u16string(31, u'g'));
  EXPECT_EQ(labels.Next(1, 0).text, std::u16string(31, u'g'));  // the counter stays at the limit
  EXPECT_EQ(labels.Next(1, 1).text, u"0");
}

}  // namespace
}  // namespace word::server
