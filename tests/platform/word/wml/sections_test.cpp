// The section reader: page size, orientation and margins, columns, header and footer
// references by kind, the title page, page numbering, the start type and the document grid;
// every measure range-checked.
#include "platform/word/wml/sections.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::wml {
namespace {

using testing::Fragment;

SectionLayout Read(const std::string& inside) {
  Fragment section("<w:sectPr>" + inside + "</w:sectPr>");
  return ReadSectionLayout(section.names(), section.First());
}

TEST(SectionLayoutTest, ReadsThePageItsMarginsAndHowItStarts) {
  SectionLayout read = Read(
      "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
      "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" w:left=\"1701\" w:header=\"708\" w:footer=\"709\""
      " w:gutter=\"567\"/><w:rtlGutter/><w:type w:val=\"evenPage\"/><w:titlePg/>"
      "<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>"
      "<w:docGrid w:type=\"lines\" w:linePitch=\"360\" w:charSpace=\"-2\"/>");
  EXPECT_EQ(read.width, 16838);
  EXPECT_EQ(read.height, 11906);
  EXPECT_EQ(read.orientation, Orientation::kLandscape);
  EXPECT_TRUE(read.has_margins);
  EXPECT_EQ(read.top, 1134);
  EXPECT_EQ(read.right, 850);
  EXPECT_EQ(read.bottom, 1134);
  EXPECT_EQ(read.left, 1701);
  EXPECT_EQ(read.header, 708);
  EXPECT_EQ(read.footer, 709);
  EXPECT_EQ(read.gutter, 567);
  EXPECT_TRUE(read.rtl_gutter);
  EXPECT_EQ(read.start, SectionStart::kEvenPage);
  EXPECT_TRUE(read.title_page);
  EXPECT_EQ(read.number_format, "lowerRoman");
  EXPECT_EQ(read.number_start, 3);
  ASSERT_TRUE(read.grid);
  EXPECT_EQ(read.grid->type, DocumentGridType::kLines);
  EXPECT_EQ(read.grid->line_pitch, 360);
  EXPECT_EQ(read.grid->char_space, -2);
  EXPECT_FALSE(read.columns);
}

TEST(SectionLayoutTest, WhatItDoesNotStateIsLeftToTheFormatsDefaults) {
  for (const std::string& inside : {std::string(), std::string("<w:pgMar/><w:titlePg w:val=\"0\"/>")}) {
    SectionLayout read = Read(inside);
    EXPECT_FALSE(read.width);
    EXPECT_FALSE(read.top);
    EXPECT_EQ(read.has_margins, !inside.empty());
    EXPECT_EQ(read.orientation, Orientation::kPortrait);
    EXPECT_EQ(read.start, SectionStart::kNextPage);
    EXPECT_FALSE(read.title_page);
    EXPECT_FALSE(read.rtl_gutter);
    EXPECT_FALSE(read.number_format);
    EXPECT_FALSE(read.number_start);
    EXPECT_FALSE(read.grid);
    EXPECT_TRUE(read.references.empty());
  }
  EXPECT_FALSE(ReadSectionLayout(Names(), pugi::xml_node()).has_margins);
}

TEST(SectionLayoutTest, EachStartTypeAndAnUnknownOne) {
  const struct {
    const char* type;
    SectionStart start;
  } cases[] = {{"nextPage", SectionStart::kNextPage},
               {"continuous", SectionStart::kContinuous},
               {"evenPage", SectionStart::kEvenPage},
               {"oddPage", SectionStart::kOddPage},
               {"nextColumn", SectionStart::kNextColumn},
               {"sideways", SectionStart::kNextPage},
               {"", SectionStart::kNextPage}};
  for (const auto& c : cases) {
    EXPECT_EQ(Read(std::string("<w:type w:val=\"") + c.type + "\"/>").start, c.start) << c.type;
  }
}

TEST(SectionLayoutTest, MeasuresOutsideTheirRangeAreClampedAndNonNumbersIgnored) {
  SectionLayout read = Read(
      "<w:pgSz w:w=\"1e300\" w:h=\"nan\"/><w:pgMar w:top=\"-2147483648\" w:left=\"1440.9\" w:right=\"abc\"/>"
      "<w:pgNumType w:start=\"99999999999\"/>");
  EXPECT_EQ(read.width, 1 << 24);
  EXPECT_FALSE(read.height);
  EXPECT_EQ(read.top, -(1 << 24));
  EXPECT_EQ(read.left, 1440);
  EXPECT_FALSE(read.right);
  EXPECT_EQ(read.number_start, 1 << 24);
}

TEST(SectionLayoutTest, ColumnsEqualOrEachGivenWithTheirSeparator) {
  const struct {
    const char* cols;
    int count, space;
    bool equal, separator;
    std::vector<std::pair<int, int>> columns;  // width, space
  } cases[] = {
      {"<w:cols w:num=\"2\" w:space=\"425\"/>", 2, 425, true, false, {}},
      {"<w:cols/>", 1, 720, true, false, {}},
      {"<w:cols w:num=\"3\" w:sep=\"1\" w:equalWidth=\"0\">"
       "<w:col w:w=\"2000\" w:space=\"300\"/><w:col w:w=\"0\"/><w:col w:w=\"4000\"/></w:cols>",
       3,
       720,
       false,
       true,
       {{2000, 300}, {4000, 0}}},
      // Word's limit of 45 columns, and no fewer than one.
      {"<w:cols w:num=\"1000\" w:equalWidth=\"off\"/>", 45, 720, false, false, {}},
      {"<w:cols w:num=\"-4\" w:sep=\"false\"/>", 1, 720, true, false, {}},
  };
  for (const auto& c : cases) {
    SectionLayout read = Read(c.cols);
    ASSERT_TRUE(read.columns) << c.cols;
    EXPECT_EQ(read.columns->count, c.count) << c.cols;
    EXPECT_EQ(read.columns->space, c.space) << c.cols;
    EXPECT_EQ(read.columns->equal_width, c.equal) << c.cols;
    EXPECT_EQ(read.columns->separator, c.separator) << c.cols;
    std::vector<std::pair<int, int>> columns;
    for (const SectionColumn& column : read.columns->columns) columns.emplace_back(column.width, column.space);
    EXPECT_EQ(columns, c.columns) << c.cols;
  }
  std::string many = "<w:cols w:equalWidth=\"0\">";
  for (int i = 0; i < 100; ++i) many += "<w:col w:w=\"100\"/>";
  EXPECT_EQ(Read(many + "</w:cols>").columns->columns.size(), static_cast<size_t>(kMaxSectionColumns));
}

TEST(SectionLayoutTest, HeaderAndFooterReferencesByKind) {
  SectionLayout read = Read(
      "<w:headerReference w:type=\"even\" r:id=\"rId1\"/><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
      "<w:footerReference w:type=\"first\" r:id=\"rId3\"/><w:footerReference r:id=\"rId4\"/>"
      "<w:headerReference w:type=\"first\"/>");
  const struct {
    bool header;
    HeaderFooterKind kind;
    const char* id;
  } expected[] = {{true, HeaderFooterKind::kEven, "rId1"},
                  {true, HeaderFooterKind::kDefault, "rId2"},
                  {false, HeaderFooterKind::kFirst, "rId3"},
                  {false, HeaderFooterKind::kDefault, "rId4"},
                  {true, HeaderFooterKind::kFirst, ""}};
  ASSERT_EQ(read.references.size(), std::size(expected));
  for (size_t i = 0; i < read.references.size(); ++i) {
    EXPECT_EQ(read.references[i].header, expected[i].header) << i;
    EXPECT_EQ(read.references[i].kind, expected[i].kind) << i;
    EXPECT_EQ(read.references[i].relationship_id, expected[i].id) << i;
  }
}

TEST(SectionLayoutTest, ThePageSetupOfTheEngineIsRangeCheckedToo) {
  Fragment section(
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"1e20\"/><w:pgMar w:left=\"1440\" w:right=\"-1e20\"/></w:sectPr>");
  PageSetup page = ReadPageSetup(section.names(), section.First());
  EXPECT_TRUE(page.has_size);
  EXPECT_EQ(page.width, 12240);
  EXPECT_EQ(page.height, 1 << 24);
  EXPECT_EQ(page.right, -(1 << 24));
}

}  // namespace
}  // namespace word::wml
