// Properties resolved in the format's order: document defaults, table style, paragraph style,
// list level, direct; for runs the character style, then direct. Each level overrides only
// what it states, so each row below sets one property at some levels and reads who wins.
#include "platform/word/view/internal/format_order.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::view {
namespace {

constexpr const char* kStyles =
    "<w:styles>"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"20\"/><w:color w:val=\"111111\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"100\" w:before=\"10\"/><w:jc w:val=\"left\"/></w:pPr>"
    "</w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:pPr><w:spacing w:after=\"200\"/><w:ind w:left=\"50\"/></w:pPr>"
    "<w:rPr><w:sz w:val=\"22\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
    "<w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"List\"><w:basedOn w:val=\"Base\"/><w:pPr><w:spacing w:after=\"300\"/>"
    "<w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:sz w:val=\"28\"/><w:i/></w:rPr></w:style>"
    "</w:styles>";
constexpr const char* kNumbering =
    "<w:numbering><w:abstractNum w:abstractNumId=\"0\">"
    "<w:lvl w:ilvl=\"0\"><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/><w:jc w:val=\"right\"/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:pPr><w:ind w:left=\"1440\"/></w:pPr></w:lvl>"
    "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";

class FormatOrderTest : public ::testing::Test {
 protected:
  FormatOrderTest()
      : styles_xml_(kStyles),
        numbering_xml_(kNumbering),
        styles_(styles_xml_.First(), styles_xml_.names()),
        numbering_(numbering_xml_.First(), numbering_xml_.names()) {}

  ResolvedParagraph Resolve(const std::string& p_pr, const char* table_style = nullptr) {
    wml::testing::Fragment direct("<w:pPr>" + p_pr + "</w:pPr>");
    const std::string table = table_style ? table_style : "";
    return ResolveParagraph(styles_, numbering_, table_style ? &table : nullptr,
                            wml::ReadParagraphFormat(direct.names(), direct.First()));
  }
  wml::RunFormat Run(const wml::RunFormat& paragraph_run, const std::string& r_pr) {
    wml::testing::Fragment direct("<w:rPr>" + r_pr + "</w:rPr>");
    return ResolveRun(styles_, paragraph_run, wml::ReadRunFormat(direct.names(), direct.First()));
  }

  wml::testing::Fragment styles_xml_, numbering_xml_;
  StyleSheet styles_;
  Numbering numbering_;
};

TEST_F(FormatOrderTest, EachLevelOverridesOnlyWhatItStates) {
  const struct {
    const char* p_pr;
    const char* table_style;
    int after, before, left;
    wml::Alignment alignment;
    int num_id, num_level;
  } cases[] = {
      {"", nullptr, 100, 10, 0, wml::Alignment::kLeft, 0, 0},  // the defaults
      {"", "Grid", 200, 10, 50, wml::Alignment::kLeft, 0, 0},  // the table style over them
      {"<w:pStyle w:val=\"Base\"/>", "Grid", 200, 10, 50, wml::Alignment::kCenter, 0, 0},
      // The paragraph style's chain over the table style, its list level over the style.
      {"<w:pStyle w:val=\"List\"/>", "Grid", 300, 10, 720, wml::Alignment::kRight, 1, 0},
      // The direct level picked, and direct properties over everything.
      {"<w:pStyle w:val=\"List\"/><w:numPr><w:ilvl w:val=\"1\"/></w:numPr><w:spacing w:before=\"5\"/>", nullptr, 300, 5,
       1440, wml::Alignment::kCenter, 1, 1},
      // Direct properties over the list level's.
      {"<w:pStyle w:val=\"List\"/><w:ind w:left=\"100\"/>", nullptr, 300, 10, 100, wml::Alignment::kRight, 1, 0},
      // numId 0 removes the style's list, and its level's properties with it.
      {"<w:pStyle w:val=\"List\"/><w:numPr><w:numId w:val=\"0\"/></w:numPr>", nullptr, 300, 10, 0,
       wml::Alignment::kCenter, 0, 0},
      // An unknown style is the default paragraph style (here none): the defaults.
      {"<w:pStyle w:val=\"Missing\"/>", nullptr, 100, 10, 0, wml::Alignment::kLeft, 0, 0},
  };
  for (const auto& c : cases) {
    ResolvedParagraph resolved = Resolve(c.p_pr, c.table_style);
    EXPECT_EQ(resolved.paragraph.space_after, c.after) << c.p_pr;
    EXPECT_EQ(resolved.paragraph.space_before, c.before) << c.p_pr;
    EXPECT_EQ(resolved.paragraph.indent_left.value_or(0), c.left) << c.p_pr;
    EXPECT_EQ(resolved.paragraph.alignment, c.alignment) << c.p_pr;
    EXPECT_EQ(resolved.num_id, c.num_id) << c.p_pr;
    EXPECT_EQ(resolved.num_level, c.num_level) << c.p_pr;
  }
}

TEST_F(FormatOrderTest, RunsTakeTheParagraphsThenTheCharacterStyleThenTheirOwn) {
  ResolvedParagraph in_table = Resolve("<w:pStyle w:val=\"Base\"/>", "Grid");
  EXPECT_EQ(in_table.run.size_half_points, 22);  // the table style's over the defaults
  EXPECT_EQ(in_table.run.bold, true);            // the paragraph style's
  EXPECT_EQ(in_table.run.color, wml::Color{0x111111});
  ResolvedParagraph listed = Resolve("<w:pStyle w:val=\"List\"/>", "Grid");
  EXPECT_EQ(listed.run.size_half_points, 24);  // the paragraph style's over the table style's

  wml::RunFormat plain = Run(listed.run, "");
  EXPECT_EQ(plain.size_half_points, 24);
  wml::RunFormat strong = Run(listed.run, "<w:rStyle w:val=\"Strong\"/>");
  EXPECT_EQ(strong.size_half_points, 28);
  EXPECT_EQ(strong.italic, true);
  EXPECT_EQ(strong.bold, true);
  wml::RunFormat direct = Run(listed.run, "<w:rStyle w:val=\"Strong\"/><w:sz w:val=\"30\"/><w:b w:val=\"0\"/>");
  EXPECT_EQ(direct.size_half_points, 30);
  EXPECT_EQ(direct.bold, false);
  EXPECT_EQ(direct.italic, true);
}

}  // namespace
}  // namespace word::view
