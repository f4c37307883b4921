#include "platform/word/view/numbering.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/word/server/list_labels.h"

namespace word::view {
namespace {

TEST(FormatListNumberTest, FormatsLikeWord) {
  struct Case {
    int value;
    const char* format;
    std::u16string expected;
  } cases[] = {
      {3, "decimal", u"3"},
      {4, "upperRoman", u"IV"},
      {14, "lowerRoman", u"xiv"},
      {2, "lowerLetter", u"b"},
      {27, "upperLetter", u"AA"},
      {6, "russianLower", u"е"},
      {9, "russianUpper", u"И"},
      {10, "russianLower", u"к"},
      {5, "decimalZero", u"05"},
      {1, "none", u""},
      {7, "something new", u"7"},
      // Bounded whatever the number: letters repeat at most 31 times, Roman numerals stop at 32767.
      {2147483647, "lowerLetter", std::u16string(31, u'w')},
      {2147483647, "russianUpper", std::u16string(31, u'П')},
      {2147483647, "upperRoman", std::u16string(32, u'M') + u"DCCLXVII"},
      {2147483647, "decimal", u"2147483647"},
      {-5, "upperRoman", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatListNumber(c.value, c.format), c.expected) << c.format << c.value;
}

TEST(NumberingTest, BulletsAndStartOverrides) {
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(R"xml(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
    <w:abstractNum w:abstractNumId="1">
      <w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="&#xF0B7;"/></w:lvl>
    </w:abstractNum>
    <w:abstractNum w:abstractNumId="2">
      <w:lvl w:ilvl="0"><w:start w:val="3"/><w:numFmt w:val="russianLower"/><w:lvlText w:val="%1)"/></w:lvl>
    </w:abstractNum>
    <w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>
    <w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>
    <w:num w:numId="5"><w:abstractNumId w:val="2"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>
  </w:numbering>)xml"));
  Numbering numbering(xml.document_element(), wml::Names::Of(xml.document_element()));
  EXPECT_EQ(numbering.Next(1, 0)->text, u"•");
  EXPECT_EQ(numbering.Next(2, 0)->text, u"в)");
  EXPECT_EQ(numbering.Next(2, 0)->text, u"г)");
  EXPECT_EQ(numbering.Next(5, 0)->text, u"а)");  // restarted by its override
  EXPECT_FALSE(numbering.Next(0, 0));            // numId 0 removes numbering
  EXPECT_FALSE(numbering.Next(42, 0));
}

// Hostile start values are clamped to Word's own range, 0 to 32767, before any counting:
// no counter overflows and no label grows without bound.
TEST(NumberingTest, StartValuesOutsideWordsRangeAreClamped) {
  struct Case {
    const char* start;
    const char* format;
    std::u16string first;
    std::u16string second;
  } cases[] = {
      {"2147483647", "decimal", u"32767", u"32768"},
      {"2147483647", "upperRoman", std::u16string(32, u'M') + u"DCCLXVII", std::u16string(32, u'M') + u"DCCLXVII"},
      {"2147483647", "lowerLetter", std::u16string(31, u'g'), std::u16string(31, u'h')},
      {"-2147483648", "decimal", u"0", u"1"},
      {"99999999999999999999999", "decimal", u"32767", u"32768"},
      {"-1e300", "decimal", u"0", u"1"},
      {"1e999", "decimal", u"32767", u"32768"},
  };
  for (const Case& c : cases) {
    const std::string xml =
        std::string(R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)") +
        R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val=")" + c.start +
        R"("/><w:numFmt w:val=")" + c.format + R"("/><w:lvlText w:val="%1"/></w:lvl></w:abstractNum>)" +
        R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)" +
        R"(<w:num w:numId="2"><w:abstractNumId w:val="1"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val=")" +
        c.start + R"("/></w:lvlOverride></w:num></w:numbering>)";
    for (int num_id : {1, 2}) {
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_string(xml.c_str()));
      Numbering numbering(doc.document_element(), wml::Names::Of(doc.document_element()));
      EXPECT_EQ(numbering.Next(num_id, 0)->text, c.first) << c.start << " " << c.format << " numId " << num_id;
      EXPECT_EQ(numbering.Next(num_id, 0)->text, c.second) << c.start << " " << c.format << " numId " << num_id;
    }
  }
}

}  // namespace
}  // namespace word::view

namespace word::view {
namespace {

// The contents update numbers its entries as the window labels the headings:
// the same numbers for the same paragraphs, whatever the start, the restarts
// and the formats.
TEST(NumberingTest, TheContentsUpdateNumbersAsTheWindowLabels) {
  auto level = [](int ilvl, const std::string& start, const std::string& format, const std::string& text) {
    return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) + "\"><w:start w:val=\"" + start + "\"/><w:numFmt w:val=\"" +
           format + "\"/><w:lvlText w:val=\"" + text + "\"/></w:lvl>";
  };
  auto numbering = [](const std::string& levels, const std::string& nums) {
    return std::string(R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)") +
           "<w:abstractNum w:abstractNumId=\"0\">" + levels + "</w:abstractNum>" + nums + "</w:numbering>";
  };
  const std::string one_list = R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
  const std::vector<std::pair<int, int>> flat = {{1, 0}, {1, 0}, {1, 0}};
  struct Case {
    const char* name;
    std::string xml;
    std::vector<std::pair<int, int>> paragraphs;  // numId and level of each numbered paragraph
    std::vector<std::u16string> expected;         // as both write them
  } cases[] = {
      {"a list in Roman numerals from 0",
       numbering(level(0, "0", "upperRoman", "%1."), one_list),
       flat,
       {u".", u"I.", u"II."}},
      {"a decimal list from 0", numbering(level(0, "0", "decimal", "%1"), one_list), flat, {u"0", u"1", u"2"}},
      {"a negative start counts from 0",
       numbering(level(0, "-3", "decimal", "%1"), one_list),
       flat,
       {u"0", u"1", u"2"}},
      {"letters, Russian letters and zero-padded numbers",
       numbering(level(0, "1", "lowerLetter", "%1)") + level(1, "9", "decimalZero", "%2") +
                     level(2, "1", "russianUpper", "%3."),
                 one_list),
       {{1, 0}, {1, 1}, {1, 1}, {1, 2}, {1, 0}},
       {u"a)", u"09", u"10", u"А.", u"b)"}},
      {"deeper levels restart under each new parent",
       numbering(level(0, "1", "decimal", "%1.") + level(1, "1", "decimal", "%1.%2."), one_list),
       {{1, 0}, {1, 1}, {1, 1}, {1, 0}, {1, 1}},
       {u"1.", u"1.1.", u"1.2.", u"2.", u"2.1."}},
      {"a list sharing the abstract list goes on; one with a start override restarts",
       numbering(level(0, "1", "upperRoman", "%1"),
                 one_list + R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/></w:num>)" +
                     R"(<w:num w:numId="3"><w:abstractNumId w:val="0"/>)" +
                     R"(<w:lvlOverride w:ilvl="0"><w:startOverride w:val="0"/></w:lvlOverride></w:num>)"),
       {{1, 0}, {2, 0}, {3, 0}, {3, 0}},
       {u"I", u"II", u"", u"I"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(c.xml.c_str()));
    wml::Names names = wml::Names::Of(xml);
    Numbering window(xml.document_element(), names);
    server::ListLabels contents(xml.document_element(), names);
    for (size_t i = 0; i < c.paragraphs.size(); ++i) {
      auto [num, ilvl] = c.paragraphs[i];
      std::optional<ListLabel> label = window.Next(num, ilvl);
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text, c.expected[i]) << i;
      EXPECT_EQ(contents.Next(num, ilvl).text, c.expected[i]) << i;
    }
  }
}

}  // namespace
}  // namespace word::view
