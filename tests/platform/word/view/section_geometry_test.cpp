// A section as the page layout takes it: sheets and margins kept to what a page can hold, the
// gutter on its side, columns fitted to the text's width, headers and footers by kind.
#include "platform/word/view/internal/section_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::view {
namespace {

Section Laid(const std::string& inside, bool gutter_at_top = false,
             const std::map<std::string, Relationship>& relationships = {}) {
  wml::testing::Fragment section("<w:sectPr>" + inside + "</w:sectPr>");
  return ToSection(wml::ReadSectionLayout(section.names(), section.First()), relationships, gutter_at_top);
}

TEST(SectionGeometryTest, SheetsAndMarginsStayWithinWhatAPageHolds) {
  const struct {
    const char* inside;
    bool gutter_at_top;
    PageGeometry page;
  } cases[] = {
      // Nothing stated: A4 with Word's margins.
      {"", false, {11906, 16838, 1440, 1440, 1440, 1440, 720, 720}},
      {"<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"-1134\" "
       "w:left=\"1701\" w:header=\"708\" w:footer=\"709\"/>",
       false,
       {12240, 15840, 1134, 1134, 1701, 850, 708, 709}},
      // Sheets between one and 22 inches; margins leaving an inch of text.
      {"<w:pgSz w:w=\"100\" w:h=\"99999\"/><w:pgMar w:top=\"99999\" w:left=\"-50\" w:right=\"5000\" "
       "w:header=\"-3\"/>",
       false,
       {1440, 31680, 15120, 1440, 0, 0, 0, 720}},
      // The gutter widens the left margin, the right one with rtlGutter, the top one with gutterAtTop.
      {"<w:pgMar w:left=\"1000\" w:right=\"1000\" w:gutter=\"500\"/>",
       false,
       {11906, 16838, 1440, 1440, 1500, 1000, 720, 720}},
      {"<w:pgMar w:left=\"1000\" w:right=\"1000\" w:gutter=\"500\"/><w:rtlGutter/>",
       false,
       {11906, 16838, 1440, 1440, 1000, 1500, 720, 720}},
      {"<w:pgMar w:top=\"1000\" w:left=\"1000\" w:right=\"1000\" w:gutter=\"500\"/>",
       true,
       {11906, 16838, 1500, 1440, 1000, 1000, 720, 720}},
      // No more gutter than a quarter of the sheet.
      {"<w:pgMar w:left=\"0\" w:gutter=\"999999\"/>", false, {11906, 16838, 1440, 1440, 2976, 1440, 720, 720}},
  };
  for (const auto& c : cases) {
    const PageGeometry page = Laid(c.inside, c.gutter_at_top).page;
    const PageGeometry& expected = c.page;
    EXPECT_EQ(page.width, expected.width) << c.inside;
    EXPECT_EQ(page.height, expected.height) << c.inside;
    EXPECT_EQ(page.top, expected.top) << c.inside;
    EXPECT_EQ(page.bottom, expected.bottom) << c.inside;
    EXPECT_EQ(page.left, expected.left) << c.inside;
    EXPECT_EQ(page.right, expected.right) << c.inside;
    EXPECT_EQ(page.header, expected.header) << c.inside;
    EXPECT_EQ(page.footer, expected.footer) << c.inside;
  }
}

TEST(SectionGeometryTest, ColumnsFitTheTextWidth) {
  // A4 with inch margins: 9026 twips of text.
  const struct {
    const char* cols;
    std::vector<std::pair<int, int>> columns;  // left, width
    bool separator;
  } cases[] = {
      {"<w:cols w:num=\"2\" w:space=\"426\"/>", {{0, 4300}, {4726, 4300}}, false},
      {"<w:cols w:num=\"3\" w:space=\"0\" w:sep=\"1\"/>", {{0, 3008}, {3008, 3008}, {6016, 3008}}, true},
      {"<w:cols w:num=\"1\"/>", {}, false},
      // Unequal columns, each its own width and space after it.
      {"<w:cols w:num=\"2\" w:equalWidth=\"0\"><w:col w:w=\"3000\" w:space=\"500\"/><w:col w:w=\"5526\"/></w:cols>",
       {{0, 3000}, {3500, 5526}},
       false},
      // Only one usable: equal columns after all.
      {"<w:cols w:num=\"2\" w:space=\"0\" w:equalWidth=\"0\"><w:col w:w=\"3000\"/></w:cols>",
       {{0, 4513}, {4513, 4513}},
       false},
      // Narrower than a quarter inch: one column.
      {"<w:cols w:num=\"45\" w:space=\"720\"/>", {}, false},
      // A space wider than the text is the text's width.
      {"<w:cols w:num=\"2\" w:space=\"99999\"/>", {}, false},
  };
  for (const auto& c : cases) {
    Section section = Laid(c.cols);
    std::vector<std::pair<int, int>> columns;
    for (const Section::Column& column : section.columns) columns.emplace_back(column.left, column.width);
    EXPECT_EQ(columns, c.columns) << c.cols;
    EXPECT_EQ(section.column_separator, c.separator) << c.cols;
  }
}

TEST(SectionGeometryTest, HeadersAndFootersByKindThroughTheirRelationships) {
  std::map<std::string, Relationship> relationships = {
      {"rId1", {"header", "word/header1.xml", false}},
      {"rId2", {"header", "word/header2.xml", false}},
      {"rId3", {"footer", "word/footer1.xml", false}},
      {"rId4", {"footer", "http://example.org/footer.xml", true}},
  };
  Section section = Laid(
      "<w:headerReference w:type=\"first\" r:id=\"rId1\"/><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
      "<w:footerReference w:type=\"even\" r:id=\"rId3\"/><w:footerReference w:type=\"default\" r:id=\"rId4\"/>"
      "<w:headerReference w:type=\"even\" r:id=\"rId9\"/><w:titlePg/><w:type w:val=\"continuous\"/>"
      "<w:pgNumType w:fmt=\"upperRoman\" w:start=\"2\"/>",
      false, relationships);
  EXPECT_EQ(section.headers.first, "word/header1.xml");
  EXPECT_EQ(section.headers.default_part, "word/header2.xml");
  EXPECT_EQ(section.headers.even, "");  // its relationship is unknown
  EXPECT_EQ(section.footers.even, "word/footer1.xml");
  EXPECT_EQ(section.footers.default_part, "");  // external
  EXPECT_TRUE(section.title_page);
  EXPECT_EQ(section.start, wml::SectionStart::kContinuous);
  EXPECT_EQ(section.number_format, "upperRoman");
  EXPECT_EQ(section.number_start, 2);
}

}  // namespace
}  // namespace word::view
