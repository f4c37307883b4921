// Run and paragraph properties as the window reads them, layered in the format's order; the
// settings it lays pages out by; the theme's fonts.
#include <gtest/gtest.h>

#include <string>

#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"
#include "platform/word/wml/settings.h"
#include "platform/word/wml/theme.h"
#include "tests/support/wml_fragment.h"

namespace word::wml {
namespace {

using testing::Fragment;

// Wraps the given elements in a w:rPr and reads them. The fragment is destroyed on return, so the
// format that comes back must hold its own copies of strings such as the style id and font names.
RunFormat ReadRun(const std::string& inside) {
  Fragment r_pr("<w:rPr>" + inside + "</w:rPr>");
  return ReadRunFormat(r_pr.names(), r_pr.First());
}

// The paragraph counterpart of ReadRun, with the same condition: the result outlives the XML it
// was read from.
ParagraphFormat ReadParagraph(const std::string& inside) {
  Fragment p_pr("<w:pPr>" + inside + "</w:pPr>");
  return ReadParagraphFormat(p_pr.names(), p_pr.First());
}

// An on/off property has three states: on, off and not stated. The last row asks for bold where
// only italic is given and must get nullopt, because layering depends on telling "off" from "not
// stated".
TEST(RunFormatTest, OnOffPropertiesByEveryWayOfWritingThem) {
  const struct {
    const char* element;
    std::optional<bool> on;
  } cases[] = {{"<w:b/>", true},
               {"<w:b w:val=\"1\"/>", true},
               {"<w:b w:val=\"true\"/>", true},
               {"<w:b w:val=\"on\"/>", true},
               {"<w:b w:val=\"0\"/>", false},
               {"<w:b w:val=\"false\"/>", false},
               {"<w:b w:val=\"off\"/>", false},
               {"<w:b w:val=\"none\"/>", false},
               {"<w:i/>", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ReadRun(c.element).bold, c.on) << c.element;
  // Double strike-through draws as strike-through; switched off it leaves w:strike alone.
  EXPECT_EQ(ReadRun("<w:dstrike/>").strike, true);
  EXPECT_EQ(ReadRun("<w:strike w:val=\"0\"/><w:dstrike w:val=\"0\"/>").strike, false);
}

// One run with nearly everything in it, to show that neighbouring properties do not spill into
// each other: Latin and complex-script values, for instance, go to separate fields.
TEST(RunFormatTest, ReadsFontsSizesColoursAndPosition) {
  RunFormat read = ReadRun(
      "<w:rStyle w:val=\"Emphasis\"/><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"David\" "
      "w:eastAsia=\"SimSun\" w:asciiTheme=\"majorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
      "<w:sz w:val=\"28\"/><w:szCs w:val=\"1e40\"/><w:bCs/><w:iCs w:val=\"0\"/><w:rtl/><w:caps/><w:smallCaps/>"
      "<w:vanish/><w:u w:val=\"dottedHeavy\"/><w:color w:val=\"1f3864\"/><w:highlight w:val=\"darkCyan\"/>"
      "<w:shd w:val=\"clear\" w:fill=\"auto\"/><w:vertAlign w:val=\"superscript\"/><w:spacing w:val=\"-15\"/>");
  EXPECT_EQ(read.style_id, "Emphasis");
  EXPECT_EQ(read.font_ascii, "Arial");
  EXPECT_EQ(read.font_cs, "David");
  EXPECT_EQ(read.font_east_asia, "SimSun");
  // The theme fields are optional flags in which true means the major font and false the minor
  // one. The explicit Arial from the same element is kept as well.
  EXPECT_EQ(read.theme_ascii_major, true);
  EXPECT_EQ(read.theme_hansi_major, false);
  EXPECT_EQ(read.size_half_points, 28);
  // "1e40" is a number far out of range, so it is clamped to 1 << 24 and not dropped.
  EXPECT_EQ(read.size_cs_half_points, 1 << 24);
  EXPECT_EQ(read.bold_cs, true);
  // Stated as off, which differs from not being stated.
  EXPECT_EQ(read.italic_cs, false);
  EXPECT_EQ(read.rtl, true);
  EXPECT_EQ(read.caps, true);
  EXPECT_EQ(read.small_caps, true);
  EXPECT_EQ(read.vanish, true);
  // The heavy variant is drawn as its plain form.
  EXPECT_EQ(read.underline, Underline::kDotted);
  EXPECT_EQ(read.color, Color{0x1F3864});
  EXPECT_EQ(read.highlight, Color{0x008080});
  // A fill of "auto" is a stated value without a colour of its own: a Color with no rgb. It can
  // therefore replace an inherited shading, which an unset field could not.
  EXPECT_EQ(read.shading, Color{});
  EXPECT_EQ(read.vertical_align, VerticalAlign::kSuperscript);
  EXPECT_EQ(read.spacing_twips, -15);
  // Only w:bCs is present, and the complex-script switch must not turn on ordinary bold.
  EXPECT_FALSE(read.bold);
}

// The format has more underline styles than the reader distinguishes, so double becomes single,
// heavy and long dashes become dashed, and a double wave becomes a wave. An underline without a
// value is a single one.
TEST(RunFormatTest, UnderlinesColoursAndHighlights) {
  const struct {
    const char* u;
    Underline underline;
  } underlines[] = {{"<w:u/>", Underline::kSingle},
                    {"<w:u w:val=\"none\"/>", Underline::kNone},
                    {"<w:u w:val=\"double\"/>", Underline::kSingle},
                    {"<w:u w:val=\"dash\"/>", Underline::kDashed},
                    {"<w:u w:val=\"dashLongHeavy\"/>", Underline::kDashed},
                    {"<w:u w:val=\"dotDash\"/>", Underline::kDotDash},
                    {"<w:u w:val=\"dotDotDash\"/>", Underline::kDotDotDash},
                    {"<w:u w:val=\"wavyDouble\"/>", Underline::kWavy}};
  for (const auto& c : underlines) EXPECT_EQ(ReadRun(c.u).underline, c.underline) << c.u;

  // A colour is exactly six hex digits in either case. "+12345" has the right length but starts
  // with a sign, which a lenient number parser would accept, so it has a row of its own.
  const struct {
    const char* text;
    std::optional<uint32_t> rgb;
  } colours[] = {{"FF0000", 0xFF0000},     {"00ff7f", 0x00FF7F},     {"auto", std::nullopt}, {"12345", std::nullopt},
                 {"12345G", std::nullopt}, {"+12345", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : colours) EXPECT_EQ(ReadColor(c.text).rgb, c.rgb) << c.text;

  EXPECT_EQ(ReadRun("<w:highlight w:val=\"yellow\"/>").highlight, Color{0xFFFF00});
  // "none" and an unknown name both read as a stated highlight without colour, not as an absent
  // property, so either can end a highlight inherited from a style.
  EXPECT_EQ(ReadRun("<w:highlight w:val=\"none\"/>").highlight, Color{});
  EXPECT_EQ(ReadRun("<w:highlight w:val=\"chartreuse\"/>").highlight, Color{});
  EXPECT_FALSE(ReadRun("<w:color/>").color);  // no value: states nothing
}

TEST(RunFormatTest, LevelsOverrideOnlyWhatTheyStateAndAnExplicitFontEndsAnInheritedThemeFont) {
  // Three levels from weakest to strongest: document defaults, a style and direct formatting. Each
  // states something different, so every check below can be traced to one of them.
  RunFormat defaults =
      ReadRun("<w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/><w:sz w:val=\"22\"/>");
  RunFormat style = ReadRun("<w:rFonts w:ascii=\"Arial\"/><w:b/>");
  RunFormat direct = ReadRun("<w:b w:val=\"0\"/><w:color w:val=\"auto\"/>");
  // Layer lets its argument win, so the copy begins with the weakest level and the stronger ones
  // must follow in this order. Swapping the two calls would leave the run bold.
  RunFormat run = defaults;
  run.Layer(style);
  run.Layer(direct);
  // Only the defaults state a size, so 22 passes through both later layers.
  EXPECT_EQ(run.size_half_points, 22);
  // The style says bold and direct formatting says off. The stated false wins, where an unset
  // value would have left true.
  EXPECT_EQ(run.bold, false);
  EXPECT_EQ(run.font_ascii, "Arial");
  EXPECT_FALSE(run.theme_ascii_major);      // replaced by the style's explicit font
  EXPECT_EQ(run.theme_hansi_major, false);  // kept: the style names no hAnsi font
  // "auto" arrives as a stated colour without rgb and is carried through layering like any other
  // value.
  EXPECT_EQ(run.color, Color{});

  // Both in one rFonts: the theme font stays beside the explicit one, and wins where drawn.
  RunFormat both = ReadRun("<w:rFonts w:ascii=\"Arial\" w:asciiTheme=\"majorHAnsi\"/>");
  RunFormat layered;
  layered.Layer(both);
  EXPECT_EQ(layered.theme_ascii_major, true);

  // ComplexScript moves the complex-script values into the ordinary fields, so that code which
  // draws text can read one set of fields for either script.
  RunFormat complex = ReadRun(
                          "<w:rFonts w:ascii=\"Arial\" w:cs=\"Arial Hebrew\"/><w:sz w:val=\"20\"/><w:szCs "
                          "w:val=\"28\"/><w:b/><w:iCs/>")
                          .ComplexScript();
  EXPECT_EQ(complex.font_ascii, "Arial Hebrew");
  EXPECT_EQ(complex.size_half_points, 28);
  // The run has w:b but no w:bCs. Ordinary bold does not apply to complex script, so the result is
  // false, while italic comes from w:iCs.
  EXPECT_EQ(complex.bold, false);
  EXPECT_EQ(complex.italic, true);
}

// One paragraph with most properties set to distinct values, so that a value read into the wrong
// field shows. Lengths stay in the twips of the XML and are not converted.
TEST(ParagraphFormatTest, ReadsAlignmentIndentsSpacingAndPagination) {
  ParagraphFormat read = ReadParagraph(
      "<w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:keepLines/><w:pageBreakBefore/><w:widowControl w:val=\"0\"/>"
      "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"7\"/></w:numPr><w:shd w:fill=\"EEECE1\"/>"
      "<w:spacing w:before=\"240\" w:after=\"120\" w:line=\"360\" w:lineRule=\"atLeast\" w:beforeAutospacing=\"1\" "
      "w:afterAutospacing=\"0\"/><w:ind w:start=\"720\" w:end=\"360\" w:hanging=\"360\"/>"
      "<w:contextualSpacing/><w:bidi/><w:jc w:val=\"both\"/><w:outlineLvl w:val=\"2\"/>"
      "<w:sectPr/>");
  EXPECT_EQ(read.style_id, "Heading1");
  EXPECT_EQ(read.keep_next, true);
  EXPECT_EQ(read.keep_lines, true);
  EXPECT_EQ(read.page_break_before, true);
  EXPECT_EQ(read.widow_control, false);
  EXPECT_EQ(read.num_id, 7);
  EXPECT_EQ(read.num_level, 1);
  // The w:shd here has a fill and no w:val; the fill is enough.
  EXPECT_EQ(read.shading, Color{0xEEECE1});
  EXPECT_EQ(read.space_before, 240);
  EXPECT_EQ(read.space_after, 120);
  EXPECT_EQ(read.line, 360);
  EXPECT_EQ(read.line_rule, LineRule::kAtLeast);
  // Automatic spacing is stored beside the 240 given in w:before and does not replace it, so which
  // one applies is left to whoever uses the format.
  EXPECT_EQ(read.auto_space_before, true);
  EXPECT_EQ(read.auto_space_after, false);
  // w:start and w:end are read into the left and right fields.
  EXPECT_EQ(read.indent_left, 720);
  EXPECT_EQ(read.indent_right, 360);
  EXPECT_EQ(read.indent_hanging, 360);
  // Only a hanging indent is stated. The first-line field must stay unset and not become 0, since
  // a stated first-line indent cancels a hanging one when layered.
  EXPECT_FALSE(read.indent_first_line);
  EXPECT_EQ(read.contextual_spacing, true);
  EXPECT_EQ(read.bidi, true);
  EXPECT_EQ(read.alignment, Alignment::kJustify);
  EXPECT_EQ(read.outline_level, 2);
  // A w:sectPr inside paragraph properties marks the last paragraph of a section. This is a plain
  // flag, false when the element is absent.
  EXPECT_TRUE(read.ends_section);
  EXPECT_FALSE(ReadParagraph("").ends_section);
}

// Values that differ only in how they spread the line, such as distribute and mediumKashida, all
// become justify. An empty or unlisted value becomes left.
TEST(ParagraphFormatTest, EachAlignmentAndLineRule) {
  const struct {
    const char* value;
    Alignment alignment;
  } alignments[] = {{"left", Alignment::kLeft},
                    {"start", Alignment::kLeft},
                    {"center", Alignment::kCenter},
                    {"right", Alignment::kRight},
                    {"end", Alignment::kRight},
                    {"both", Alignment::kJustify},
                    {"distribute", Alignment::kJustify},
                    {"mediumKashida", Alignment::kJustify},
                    {"", Alignment::kLeft},
                    {"numTab", Alignment::kLeft}};
  for (const auto& c : alignments) {
    EXPECT_EQ(ReadParagraph(std::string("<w:jc w:val=\"") + c.value + "\"/>").alignment, c.alignment) << c.value;
  }
  // Without the attribute nothing is stated, so an inherited alignment survives. This differs from
  // the empty value above, which does state left.
  EXPECT_FALSE(ReadParagraph("<w:jc/>").alignment);
  const struct {
    const char* value;
    LineRule rule;
  } rules[] = {{"auto", LineRule::kAuto},
               {"exact", LineRule::kExact},
               {"atLeast", LineRule::kAtLeast},
               {"sometimes", LineRule::kAuto}};
  for (const auto& c : rules) {
    EXPECT_EQ(ReadParagraph(std::string("<w:spacing w:lineRule=\"") + c.value + "\"/>").line_rule, c.rule) << c.value;
  }
}

// Tabs are kept by position in one map and their leaders in a second, which has entries only for
// tabs that draw a leader. Layering must keep the two in step.
TEST(ParagraphFormatTest, TabStopsAndLeadersLayerAndClear) {
  // The last tab's position is not a number, so the whole tab is dropped and not placed at 0.
  // "num" is kept as a list tab and "end" becomes right.
  ParagraphFormat style = ReadParagraph(
      "<w:tabs><w:tab w:val=\"left\" w:pos=\"1000\" w:leader=\"dot\"/><w:tab w:val=\"decimal\" w:pos=\"2000\"/>"
      "<w:tab w:val=\"bar\" w:pos=\"3000\"/><w:tab w:val=\"num\" w:pos=\"3500\"/><w:tab w:val=\"end\" w:pos=\"4000\" "
      "w:leader=\"middleDot\"/><w:tab w:val=\"center\" w:pos=\"nope\"/></w:tabs>");
  EXPECT_EQ(style.tabs, (std::map<int, TabKind>{{1000, TabKind::kLeft},
                                                {2000, TabKind::kDecimal},
                                                {3000, TabKind::kBar},
                                                {3500, TabKind::kList},
                                                {4000, TabKind::kRight}}));
  EXPECT_EQ(style.tab_leaders, (std::map<int, TabLeader>{{1000, TabLeader::kDot}, {4000, TabLeader::kMiddleDot}}));
  // Covers each way of changing an inherited tab: 1000 is cleared, 2000 is redefined with another
  // kind, and 5000 and 6000 are new. The first-line indent is there for the checks on indents at
  // the end.
  ParagraphFormat direct = ReadParagraph(
      "<w:tabs><w:tab w:val=\"clear\" w:pos=\"1000\"/><w:tab w:val=\"center\" w:pos=\"2000\" w:leader=\"none\"/>"
      "<w:tab w:val=\"left\" w:pos=\"5000\" w:leader=\"heavy\"/><w:tab w:val=\"left\" w:pos=\"6000\" "
      "w:leader=\"hyphen\"/></w:tabs><w:ind w:firstLine=\"200\"/>");
  ParagraphFormat layered = style;
  // Set by hand because the style's XML states no indent; the layer below then has something to
  // cancel.
  layered.indent_hanging = 360;
  layered.Layer(direct);
  // 1000 is gone altogether, with no "clear" entry left in its place. 3000, 3500 and 4000 are not
  // mentioned by the direct tabs and come through unchanged.
  EXPECT_EQ(layered.tabs, (std::map<int, TabKind>{{2000, TabKind::kCenter},
                                                  {3000, TabKind::kBar},
                                                  {3500, TabKind::kList},
                                                  {4000, TabKind::kRight},
                                                  {5000, TabKind::kLeft},
                                                  {6000, TabKind::kLeft}}));
  // The leader at 1000 went with its tab, and "none" at 2000 leaves no entry. A heavy leader is
  // drawn as an underscore.
  EXPECT_EQ(layered.tab_leaders,
            (std::map<int, TabLeader>{
                {4000, TabLeader::kMiddleDot}, {5000, TabLeader::kUnderscore}, {6000, TabLeader::kHyphen}}));
  // A first-line indent cancels an inherited hanging one.
  EXPECT_EQ(layered.indent_first_line, 200);
  EXPECT_FALSE(layered.indent_hanging);
}

// The first row gives the defaults, with a tab stop of 720 twips, half an inch. A negative stop is
// raised to 1, so the distance stays positive, while one without a value keeps 720. The
// compatibility mode is found by the setting's name: the third row puts another setting with the
// value 1 before it, and that 1 must not be taken for the mode. "many" is not a number and leaves
// the mode empty.
TEST(LayoutSettingsTest, ReadsTabsHeadersGutterSpacingAndTheCompatibilityMode) {
  const struct {
    const char* settings;
    int tab;
    bool even_odd, gutter_top, add_spacing;
    std::optional<int> mode;
  } cases[] = {
      {"", 720, false, false, false, std::nullopt},
      {"<w:defaultTabStop w:val=\"708\"/><w:evenAndOddHeaders/><w:gutterAtTop w:val=\"1\"/>"
       "<w:compat><w:doNotUseHTMLParagraphAutoSpacing/><w:compatSetting w:name=\"compatibilityMode\" "
       "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>",
       708, true, true, true, 15},
      {"<w:defaultTabStop w:val=\"-5\"/><w:evenAndOddHeaders w:val=\"0\"/><w:compat><w:compatSetting "
       "w:name=\"overrideTableStyleFontSizeAndJustification\" w:val=\"1\"/><w:compatSetting "
       "w:name=\"compatibilityMode\" w:val=\"many\"/></w:compat>",
       1, false, false, false, std::nullopt},
      {"<w:defaultTabStop/><w:compat><w:compatSetting w:name=\"compatibilityMode\" w:val=\"14\"/></w:compat>", 720,
       false, false, false, 14},
  };
  for (const auto& c : cases) {
    Fragment settings(c.settings, "w:settings");
    LayoutSettings read = ReadLayoutSettings(settings.Root());
    EXPECT_EQ(read.default_tab_stop, c.tab) << c.settings;
    EXPECT_EQ(read.even_and_odd_headers, c.even_odd) << c.settings;
    EXPECT_EQ(read.gutter_at_top, c.gutter_top) << c.settings;
    EXPECT_EQ(read.add_paragraph_spacing, c.add_spacing) << c.settings;
    EXPECT_EQ(read.compatibility_mode, c.mode) << c.settings;
  }
  // A null node stands for a document with no settings to read and gives the same default as an
  // empty element.
  EXPECT_EQ(ReadLayoutSettings(pugi::xml_node()).default_tab_stop, 720);
}

// All six typefaces are distinct, so a mix-up between major and minor or between scripts would
// show. The empty east Asian typeface is read as an empty string.
TEST(ThemeFontsTest, ReadsEachScriptsMajorAndMinorFont) {
  Fragment theme(
      "<a:themeElements><a:clrScheme name=\"Office\"/><a:fontScheme name=\"Office\">"
      "<a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"Times New Roman\"/>"
      "</a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"MS Mincho\"/>"
      "<a:cs typeface=\"Arial\"/></a:minorFont></a:fontScheme></a:themeElements>",
      "a:theme");
  ThemeFonts fonts = ReadThemeFonts(theme.Root());
  EXPECT_EQ(fonts.major.latin, "Calibri Light");
  EXPECT_EQ(fonts.major.east_asian, "");
  EXPECT_EQ(fonts.major.complex_script, "Times New Roman");
  EXPECT_EQ(fonts.minor.latin, "Calibri");
  EXPECT_EQ(fonts.minor.east_asian, "MS Mincho");
  EXPECT_EQ(fonts.minor.complex_script, "Arial");
  // The argument is true for the major font, the same sense as the theme flags in a run's format.
  EXPECT_EQ(fonts.Latin(true), "Calibri Light");
  EXPECT_EQ(fonts.Latin(false), "Calibri");

  // A theme without a font scheme, or no theme node at all, gives empty names and does not fail.
  Fragment none("<a:themeElements/>", "a:theme");
  EXPECT_EQ(ReadThemeFonts(none.Root()).minor.latin, "");
  EXPECT_EQ(ReadThemeFonts(pugi::xml_node()).major.latin, "");
}

}  // namespace
}  // namespace word::wml
