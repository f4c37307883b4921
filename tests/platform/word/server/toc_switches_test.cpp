// Reading a TOC field's code: the traps of Word's field syntax, one row each.
#include <gtest/gtest.h>

#include "platform/word/server/internal/toc_switches.h"

namespace word::server {
namespace {

struct SwitchCase {
  const char* name;
  std::u16string code;
  bool is_toc = true;
  std::optional<std::pair<int, int>> outline = std::nullopt;  // \o range
  bool hyperlinks = false;
  bool paragraph_outline = false;
  std::optional<std::pair<int, int>> no_page_numbers = std::nullopt;
  size_t custom_styles = 0;
  bool other_sources_only = false;
};

class SwitchTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTable, ReadsAsWordDoes) {
  const SwitchCase& c = GetParam();
  const std::optional<TocSwitches> s = ReadTocSwitches(c.code);
  ASSERT_EQ(s.has_value(), c.is_toc);
  if (!s) return;
  ASSERT_EQ(s->outline_styles.has_value(), c.outline.has_value());
  if (c.outline) {
    EXPECT_EQ(s->outline_styles->first, c.outline->first);
    EXPECT_EQ(s->outline_styles->last, c.outline->second);
  }
  EXPECT_EQ(s->hyperlinks, c.hyperlinks);
  EXPECT_EQ(s->paragraph_outline, c.paragraph_outline);
  ASSERT_EQ(s->no_page_numbers.has_value(), c.no_page_numbers.has_value());
  if (c.no_page_numbers) {
    EXPECT_EQ(s->no_page_numbers->first, c.no_page_numbers->first);
    EXPECT_EQ(s->no_page_numbers->last, c.no_page_numbers->second);
  }
  EXPECT_EQ(s->custom_styles.size(), c.custom_styles);
  EXPECT_EQ(s->other_sources_only, c.other_sources_only);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SwitchTable,
    ::testing::Values(
        SwitchCase{"WordsOwnCode", uR"( TOC \o "1-3" \h \z \u )", true, {{1, 3}}, true, true},
        SwitchCase{"NameInAnyCaseArgumentGlued", uR"(toc \o"2-4")", true, {{2, 4}}},
        SwitchCase{
            "UnquotedRangeAndCurlyQuotes", u"TOC \\o 1-2 \\n \u201C2-2\u201D", true, {{1, 2}}, false, false, {{2, 2}}},
        SwitchCase{"BareNLeavesTheNextSwitchAlone", uR"(TOC \o "1-3" \n \h)", true, {{1, 3}}, true, false, {{1, 9}}},
        SwitchCase{"RangeBeyondNineStopsAtNine", uR"(TOC \o "3-12")", true, {{3, 9}}},
        SwitchCase{"BareOMeansEveryLevel", uR"(TOC \o \h)", true, {{1, 9}}, true},
        SwitchCase{"StylesBySemicolonOrComma", uR"(TOC \t "Глава;1;Раздел,2,Пропуск")", true, std::nullopt, false,
                   false, std::nullopt, 2},
        SwitchCase{"NoSelectingSwitchMeansHeadings", uR"(TOC \h)", true, {{1, 9}}, true},
        SwitchCase{"TableOfFigures", uR"(TOC \h \c "Рисунок")", true, std::nullopt, true, false, std::nullopt, 0, true},
        SwitchCase{"TcEntriesBesideHeadingsStillBuildFromHeadings", uR"(TOC \o "1-2" \f)", true, {{1, 2}}},
        SwitchCase{"AnotherField", u"TOCX \\o", false}, SwitchCase{"AQuotedName", uR"("TOC" \o)", false}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word::server
