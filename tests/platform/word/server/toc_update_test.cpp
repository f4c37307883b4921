// The update of table-of-contents fields: which paragraphs become entries under each
// switch, how the entries are written (styles, tab, page number, hyperlinks and
// bookmarks), and that the field stays a field that updates to the same result again.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/utf16.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/server/toc_update.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;

constexpr const char* kStylesType = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr const char* kNumberingType = "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";

std::string Style(const std::string& id, const std::string& name, const std::string& inside = {}) {
  return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + inside +
         "</w:style>";
}

// Normal, Heading 1 to 4 as Word names them, and what a case adds.
std::string StylesXml(const std::string& extra = {}) {
  std::string styles =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>";
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    styles += Style("Heading" + n, "heading " + n, "<w:basedOn w:val=\"Normal\"/>");
  }
  return Xml(std::string("<w:styles xmlns:w=\"") + kW + "\">" + styles + extra + "</w:styles>");
}

std::string P(const std::string& style, const std::string& text, const std::string& more_properties = {}) {
  return Paragraph(text, {}, (style.empty() ? "" : "<w:pStyle w:val=\"" + style + "\"/>") + more_properties);
}

// A contents field as Word writes it before its first update: code and a hint in one paragraph.
std::string TocField(const std::string& code, const std::string& old_result = "Нажмите F9") {
  return "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " + code +
         " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>" + old_result +
         "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
}

const std::string kA4Section =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" w:left=\"1701\" w:gutter=\"0\"/></w:sectPr>";

struct Built {
  std::shared_ptr<Engine> engine = std::make_shared<Engine>();
  std::shared_ptr<Document> document;
  std::vector<long> asked;  // the positions page_of was asked for, in order
  int updated = 0;

  int Update() {
    updated = UpdateTablesOfContents(*document, [this](long at) {
      asked.push_back(at);
      return u"с" + rt::FromUtf8(std::to_string(asked.size()));
    });
    return updated;
  }
  pugi::xml_document Main() const { return ParsePart(document->CurrentPackage(), "word/document.xml"); }
  pugi::xml_document Styles() const { return ParsePart(document->CurrentPackage(), "word/styles.xml"); }
};

Built Make(const std::string& body, const std::string& styles = StylesXml(), const std::string& numbering = {}) {
  std::vector<ExtraPart> parts;
  std::vector<MainRelationship> relationships;
  if (!styles.empty()) {
    parts.push_back({"word/styles.xml", kStylesType, styles});
    relationships.push_back({"rIdStyles", "styles", "styles.xml"});
  }
  if (!numbering.empty()) {
    parts.push_back({"word/numbering.xml", kNumberingType, numbering});
    relationships.push_back({"rIdNumbering", "numbering", "numbering.xml"});
  }
  Built built;
  built.document =
      Document::Create(built.engine, MakePackage(body + kA4Section, parts, relationships), u"Документ1", {});
  return built;
}

// An entry as it reads: its style, then its text with "\t" for a tab (field codes left out).
struct EntryLine {
  std::string style;
  std::string text;
  bool operator==(const EntryLine&) const = default;
};

void PrintTo(const EntryLine& line, std::ostream* out) { *out << "{" << line.style << ", \"" << line.text << "\"}"; }

void CollectText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    const std::string_view name = child.name();
    if (name == "w:t") {
      out += child.text().get();
    } else if (name == "w:tab" && std::string_view(node.name()) == "w:r") {
      out += "\t";
    } else if (name == "w:br") {
      out += "\n";
    } else if (name != "w:instrText" && name != "w:pPr" && name != "w:rPr") {
      CollectText(child, out);
    }
  }
}

// The paragraphs in a contents style ("TOC…" ids, the contents heading's aside), or in any
// style when `prefix` is empty.
std::vector<EntryLine> Entries(const pugi::xml_document& main, const std::string& prefix = "TOC") {
  std::vector<EntryLine> lines;
  for (pugi::xpath_node hit : main.select_nodes("//w:p")) {
    const std::string style = hit.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
    if (style.rfind(prefix, 0) != 0 || style == "TOCHeading") continue;
    EntryLine line{style, {}};
    CollectText(hit.node(), line.text);
    lines.push_back(line);
  }
  return lines;
}

// --- which paragraphs become entries ---

struct SelectionCase {
  const char* name;
  std::string code;
  std::string body;  // the paragraphs after the field
  std::vector<EntryLine> expected;
  std::string extra_styles = {};
};

const std::string kCustomStyles =
    Style("Chapter", "Глава", "<w:basedOn w:val=\"Normal\"/>") +
    Style("Section", "Раздел", "<w:basedOn w:val=\"Normal\"/>") +
    Style("Structural", "Заголовок структурного элемента", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
    Style("Sub", "Подзаголовок", "<w:basedOn w:val=\"Heading2\"/>") + Style("1", "heading 5") +
    Style("Plain", "Обычный абзац", "<w:basedOn w:val=\"Structural\"/><w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>");

const std::string kHeadings =
    P("Heading1", "Один") + P("Heading2", "Два") + P("", "текст") + P("Heading3", "Три") + P("Heading4", "Четыре");

// `count` pairs of \t naming styles the document does not have.
std::string ManyStyles(int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += (i ? ",Нет" : "Нет") + std::to_string(i) + ",1";
  return names;
}

class SelectionTable : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTable, EntriesAreTheSelectedParagraphsInOrder) {
  const SelectionCase& c = GetParam();
  Built built = Make(TocField(c.code) + c.body, StylesXml(kCustomStyles + c.extra_styles));
  ASSERT_EQ(built.Update(), 1);
  EXPECT_EQ(Entries(built.Main()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SelectionTable,
    ::testing::Values(
        SelectionCase{"HeadingLevelsInRange",
                      R"(TOC \o "1-3")",
                      kHeadings,
                      {{"TOC1", "Один\tс1"}, {"TOC2", "Два\tс2"}, {"TOC3", "Три\tс3"}}},
        SelectionCase{"ALevelRangeThatStartsLower", R"(TOC \o "2-2")", kHeadings, {{"TOC2", "Два\tс1"}}},
        SelectionCase{"NoSwitchesMeansHeadingsOneToNine",
                      "TOC",
                      kHeadings,
                      {{"TOC1", "Один\tс1"}, {"TOC2", "Два\tс2"}, {"TOC3", "Три\tс3"}, {"TOC4", "Четыре\tс4"}}},
        // Russian Word's ids are numbers: the built-in heading is known by its name.
        SelectionCase{"HeadingKnownByItsNameNotItsId", R"(TOC \o "1-9")", P("1", "Пятый"), {{"TOC5", "Пятый\tс1"}}},
        SelectionCase{"StyleBasedOnAHeadingTakesItsLevel", R"(TOC \o "1-3")", P("Sub", "Под"), {{"TOC2", "Под\tс1"}}},
        SelectionCase{"CustomStyleWithAnOutlineLevel",
                      R"(TOC \o "1-3")",
                      P("Structural", "ВВЕДЕНИЕ"),
                      {{"TOC1", "ВВЕДЕНИЕ\tс1"}}},
        SelectionCase{"BodyTextLevelOverridesTheStyleItIsBasedOn", R"(TOC \o "1-3")", P("Plain", "абзац"), {}},
        SelectionCase{"ParagraphOutlineLevelNeedsU",
                      R"(TOC \o "1-3")",
                      P("", "Свой", "<w:outlineLvl w:val=\"1\"/>") + P("Heading1", "Один"),
                      {{"TOC1", "Один\tс1"}}},
        SelectionCase{"ParagraphOutlineLevelWithU",
                      R"(TOC \o "1-3" \u)",
                      P("", "Свой", "<w:outlineLvl w:val=\"1\"/>") + P("Heading1", "Один") +
                          P("Heading1", "Понижен", "<w:outlineLvl w:val=\"3\"/>"),
                      {{"TOC2", "Свой\tс1"}, {"TOC1", "Один\tс2"}}},
        SelectionCase{"NamedStylesAtTheirLevelsCaseIgnored",
                      R"(TOC \t "глава,1;Раздел,2")",
                      P("Chapter", "Глава 1") + P("Heading1", "Один") + P("Section", "Раздел 1"),
                      {{"TOC1", "Глава 1\tс1"}, {"TOC2", "Раздел 1\tс2"}}},
        SelectionCase{"NamedStylesBesideHeadings",
                      R"(TOC \o "1-1" \t "Раздел,3")",
                      P("Heading1", "Один") + P("Section", "Раздел"),
                      {{"TOC1", "Один\tс1"}, {"TOC3", "Раздел\tс2"}}},
        SelectionCase{"EmptyHeadingsAreLeftOut",
                      R"(TOC \o "1-3")",
                      P("Heading1", "") + P("Heading1", "  ") + P("Heading1", "Есть"),
                      {{"TOC1", "Есть\tс1"}}},
        SelectionCase{"TabsAndBreaksInAHeadingBecomeSpaces",
                      R"(TOC \o "1-3")",
                      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>А</w:t><w:tab/><w:t>Б</w:t><w:br/>"
                      "<w:t>В</w:t></w:r></w:p>",
                      {{"TOC1", "А Б В\tс1"}}},
        SelectionCase{"WAndXKeepThem",
                      R"(TOC \o "1-3" \w \x)",
                      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>А</w:t><w:tab/><w:t>Б</w:t><w:br/>"
                      "<w:t>В</w:t></w:r></w:p>",
                      {{"TOC1", "А\tБ\nВ\tс1"}}},
        SelectionCase{
            "FieldCodesInAHeadingShowTheirResult",
            R"(TOC \o "1-3")",
            "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Глава </w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>SEQ Глава</w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
            {{"TOC1", "Глава 7\tс1"}}},
        SelectionCase{
            "OnlyInsideTheBookmarkB",
            R"(TOC \o "1-3" \b часть)",
            P("Heading1", "До") +
                "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"5\" w:name=\"часть\"/>"
                "<w:r><w:t>Внутри</w:t></w:r></w:p>" +
                P("Heading2", "Тоже") + "<w:p><w:bookmarkEnd w:id=\"5\"/></w:p>" + P("Heading1", "После"),
            {{"TOC1", "Внутри\tс1"}, {"TOC2", "Тоже\tс2"}}},
        SelectionCase{"NoPageNumbersAtTheLevelsOfN",
                      R"(TOC \o "1-3" \n "2-3")",
                      kHeadings,
                      {{"TOC1", "Один\tс1"}, {"TOC2", "Два"}, {"TOC3", "Три"}}},
        SelectionCase{
            "NoPageNumbersAtAllWithABareN", R"(TOC \o "1-2" \n)", kHeadings, {{"TOC1", "Один"}, {"TOC2", "Два"}}},
        SelectionCase{"PGivesTheSeparator", R"(TOC \o "1-1" \p " – ")", kHeadings, {{"TOC1", "Один – с1"}}},
        // Word takes up to five characters for \p.
        SelectionCase{
            "PTakesItsFirstFiveCharacters", R"(TOC \o "1-1" \p "-=-=-=-=-=")", kHeadings, {{"TOC1", "Один-=-=-с1"}}},
        SelectionCase{"TReadsItsFirstHundredStyles",
                      R"(TOC \t ")" + ManyStyles(99) + R"(,Глава,1,Раздел,2")",
                      P("Chapter", "Глава 1") + P("Section", "Раздел 1"),
                      {{"TOC1", "Глава 1\tс1"}}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// Past any limit the update builds nothing: it throws before the first page number is asked
// for, and the document is as it was. At a limit it goes ahead.
TEST(TocUpdate, PastALimitNothingIsBuiltAndTheDocumentStaysAsItWas) {
  struct LimitCase {
    const char* name;
    std::string body;
    ContentsLimits limits;
    std::u16string reason;  // in the refusal; empty: the update goes ahead
  };
  const std::string three = P("Heading1", "Один") + P("Heading1", "Два") + P("Heading1", "Три");
  const LimitCase cases[] = {
      {"more fields than allowed",
       TocField("TOC") + TocField("TOC") + TocField("TOC"),
       {.max_fields = 2},
       u"оглавлений в документе больше"},
      {"as many fields as allowed", TocField("TOC") + TocField("TOC"), {.max_fields = 2}, {}},
      {"a table of figures is no field to rebuild",
       TocField("TOC") + TocField(R"(TOC \c "Рисунок")"),
       {.max_fields = 1},
       {}},
      {"more entries in a field than allowed",
       TocField("TOC") + three,
       {.max_entries_per_field = 2},
       u"в оглавлении было бы больше элементов"},
      {"as many entries as allowed", TocField("TOC") + three, {.max_entries_per_field = 3}, {}},
      {"more entries in all fields than allowed",
       TocField("TOC") + TocField("TOC") + three,
       {.max_entries = 5},
       u"во всех оглавлениях вместе"},
      {"more text than allowed", TocField("TOC") + three, {.max_characters = 8}, u"текст элементов оглавления"},
      {"the separator counts as text",
       TocField(R"(TOC \p "-----")") + three,
       {.max_characters = 20},
       u"текст элементов оглавления"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Built built = Make(c.body);
    const std::string before = built.document->CurrentPackage().Get("word/document.xml");
    const PageOf page_of = [&](long at) {
      built.asked.push_back(at);
      return std::u16string(u"1");
    };
    if (c.reason.empty()) {
      EXPECT_GT(UpdateTablesOfContents(*built.document, page_of, c.limits), 0);
      continue;
    }
    try {
      UpdateTablesOfContents(*built.document, page_of, c.limits);
      ADD_FAILURE() << "not refused";
    } catch (const ContentsTooLarge& refused) {
      EXPECT_NE(refused.Reason().find(c.reason), std::u16string::npos) << refused.what();
    }
    EXPECT_TRUE(built.asked.empty());
    EXPECT_TRUE(built.document->Saved());
    EXPECT_TRUE(built.document->CurrentPackage().Get("word/document.xml") == before);
  }
}

// Bookmark ids are 32-bit numbers to Word: new ones stay in that range and clash with none,
// whatever ids, in or out of range, the document already has.
TEST(TocUpdate, NewBookmarkIdsStayInWordsRangeAfterTheLargestIds) {
  for (const char* largest : {"2147483647", "9223372036854775807", "99999999999999999999999"}) {
    SCOPED_TRACE(largest);
    Built built = Make(TocField(R"(TOC \o "1-3" \h)") + "<w:p><w:bookmarkStart w:id=\"" + std::string(largest) +
                       "\" w:name=\"big\"/><w:bookmarkStart w:id=\"0\" w:name=\"zero\"/><w:r><w:t>т</w:t></w:r>"
                       "<w:bookmarkEnd w:id=\"0\"/><w:bookmarkEnd w:id=\"" +
                       largest + "\"/></w:p>" + P("Heading1", "Один") + P("Heading1", "Два"));
    ASSERT_EQ(built.Update(), 1);
    std::set<std::string> ids;
    const pugi::xml_document main = built.Main();
    for (pugi::xpath_node start : main.select_nodes("//w:bookmarkStart[starts-with(@w:name, '_Toc')]")) {
      const std::string id = start.node().attribute("w:id").value();
      const long long value = std::stoll(id);
      EXPECT_GE(value, 1);
      EXPECT_LE(value, 2147483647LL);
      EXPECT_NE(id, largest);
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2u);
  }
}

TEST(TocUpdate, NumberedHeadingsBeginWithTheirNumbers) {
  const std::string numbering = Xml(std::string("<w:numbering xmlns:w=\"") + kW + "\">" +
                                    "<w:abstractNum w:abstractNumId=\"0\">"
                                    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
                                    "<w:suff w:val=\"space\"/><w:lvlText w:val=\"%1\"/></w:lvl>"
                                    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
                                    "<w:lvlText w:val=\"%1.%2.\"/></w:lvl></w:abstractNum>"
                                    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                                    "<w:numFmt w:val=\"russianLower\"/><w:suff w:val=\"nothing\"/>"
                                    "<w:lvlText w:val=\"%1)\"/></w:lvl></w:abstractNum>"
                                    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                                    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num></w:numbering>");
  // Heading 1 is numbered by its style, Heading 2 by the paragraph; a list of other
  // paragraphs runs on its own counter.
  const std::string styles = StylesXml(
      Style("Chapter", "Глава", "<w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:outlineLvl w:val=\"0\"/></w:pPr>"));
  const std::string item = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/></w:numPr>";
  Built built = Make(TocField(R"(TOC \o "1-3")") + P("Chapter", "Обзор") + P("", "пункт", item) +
                         P("Heading2", "Раздел", "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr>") +
                         P("Chapter", "Часть") + P("Heading1", "Пункт", item),
                     styles, numbering);
  ASSERT_EQ(built.Update(), 1);
  // What follows the number is the level's: a space, nothing, or a tab (the default).
  EXPECT_EQ(
      Entries(built.Main()),
      (std::vector<EntryLine>{
          {"TOC1", "1 Обзор\tс1"}, {"TOC2", "1.1.\tРаздел\tс2"}, {"TOC1", "2 Часть\tс3"}, {"TOC1", "б)Пункт\tс4"}}));
}

// Hostile start values are held to Word's 0 to 32767 and labels stay short, whatever the
// numbering part says.
TEST(TocUpdate, NumbersBeyondWordsRangeAreClampedInTheEntries) {
  struct Case {
    const char* start;
    const char* format;
    std::string first;
  } cases[] = {
      {"2147483647", "decimal", "32767"},
      {"2147483647", "lowerLetter", std::string(31, 'g')},
      {"2147483647", "upperRoman", std::string(32, 'M') + "DCCLXVII"},
      {"-2147483648", "decimal", "0"},  // a start below Word's range is its lowest, 0
      {"99999999999999999999", "lowerRoman", std::string(32, 'm') + "dcclxvii"},
  };
  for (const Case& c : cases) {
    const std::string numbering = Xml(std::string("<w:numbering xmlns:w=\"") + kW + "\">" +
                                      "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"" +
                                      c.start + "\"/><w:numFmt w:val=\"" + c.format +
                                      "\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"%1\"/></w:lvl></w:abstractNum>"
                                      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>");
    const std::string styles = StylesXml(Style(
        "Chapter", "Глава", "<w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:outlineLvl w:val=\"0\"/></w:pPr>"));
    Built built = Make(TocField(R"(TOC \o "1-1")") + P("Chapter", "Обзор") + P("Chapter", "Итог"), styles, numbering);
    ASSERT_EQ(built.Update(), 1) << c.start << " " << c.format;
    const std::vector<EntryLine> entries = Entries(built.Main());
    ASSERT_EQ(entries.size(), 2u) << c.start << " " << c.format;
    EXPECT_EQ(entries[0].text, c.first + " Обзор\tс1") << c.start << " " << c.format;
    EXPECT_LT(entries[1].text.size(), 60u) << c.start << " " << c.format;
  }
}

// --- how entries are written ---

TEST(TocUpdate, PageOfIsAskedForEachHeadingsStartBeforeAnythingChanges) {
  Built built = Make(P("", "Начало") + TocField(R"(TOC \o "1-3")") + P("Heading1", "Один") + P("", "текст") +
                     P("Heading2", "Два"));
  const std::u16string before = built.document->story().StreamText();
  ASSERT_EQ(built.Update(), 1);
  ASSERT_EQ(built.asked.size(), 2u);
  EXPECT_EQ(before.substr(static_cast<size_t>(built.asked[0]), 5), u"Один\r");
  EXPECT_EQ(before.substr(static_cast<size_t>(built.asked[1]), 4), u"Два\r");
  EXPECT_FALSE(built.document->Saved());
}

TEST(TocUpdate, EachEntryHasARightTabWithDotsAtTheRightMarginOfItsSection) {
  Built built = Make(TocField(R"(TOC \o "1-3")") + P("Heading1", "Один"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  const pugi::xml_node tab = main.select_node("//w:p[w:pPr/w:pStyle/@w:val='TOC1']/w:pPr/w:tabs/w:tab").node();
  EXPECT_STREQ(tab.attribute("w:val").value(), "right");
  EXPECT_STREQ(tab.attribute("w:leader").value(), "dot");
  EXPECT_STREQ(tab.attribute("w:pos").value(), "9355");  // 11906 - 1701 - 850
}

TEST(TocUpdate, HyperlinksLeadToTocBookmarksAroundTheHeadings) {
  Built built =
      Make(TocField(R"(TOC \o "1-3" \h \z)") +
           "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"7\" w:name=\"_Toc_intro\"/>"
           "<w:r><w:t>Введение</w:t></w:r><w:bookmarkEnd w:id=\"7\"/></w:p>" +
           P("Heading2", "Два") + P("Heading2", "Три"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  std::vector<std::string> anchors;
  for (pugi::xpath_node link : main.select_nodes("//w:hyperlink"))
    anchors.push_back(link.node().attribute("w:anchor").value());
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_EQ(anchors[0], "_Toc_intro");  // the heading's own bookmark is reused
  EXPECT_NE(anchors[1], anchors[2]);
  for (size_t i = 0; i < anchors.size(); ++i) {
    SCOPED_TRACE(anchors[i]);
    EXPECT_EQ(anchors[i].rfind("_Toc", 0), 0u);
    // The bookmark sits in the heading's paragraph, around its text.
    const pugi::xml_node start = main.select_node(("//w:bookmarkStart[@w:name='" + anchors[i] + "']").c_str()).node();
    ASSERT_TRUE(start);
    const std::string id = start.attribute("w:id").value();
    EXPECT_STREQ(start.parent().child("w:pPr").child("w:pStyle").attribute("w:val").value(),
                 i == 0 ? "Heading1" : "Heading2");
    EXPECT_EQ(main.select_nodes(("//w:bookmarkStart[@w:id='" + id + "']").c_str()).size(), 1u);
    EXPECT_TRUE(start.parent().select_node(("w:bookmarkEnd[@w:id='" + id + "']").c_str()));
    // The page number is a PAGEREF field to it, its result the page; hidden in a web view (\z).
    const pugi::xml_node link = main.select_node(("//w:hyperlink[@w:anchor='" + anchors[i] + "']").c_str()).node();
    std::string code;
    for (pugi::xpath_node t : link.select_nodes(".//w:instrText")) code += t.node().text().get();
    EXPECT_EQ(code, " PAGEREF " + anchors[i] + " \\h ");
    EXPECT_TRUE(link.select_node("w:r[w:tab]/w:rPr/w:webHidden"));
  }
  EXPECT_EQ(Entries(main),
            (std::vector<EntryLine>{{"TOC1", "Введение\tс1"}, {"TOC2", "Два\tс2"}, {"TOC2", "Три\tс3"}}));
}

TEST(TocUpdate, MissingContentsStylesAreAddedWithWordsDefinitionAndExistingOnesUsed) {
  // "toc 1" exists under an id of its own; "toc 2" and "toc 3" do not.
  Built built = Make(TocField(R"(TOC \o "1-3")") + kHeadings, StylesXml(Style("11", "toc 1")));
  ASSERT_EQ(built.Update(), 1);
  std::vector<EntryLine> lines = Entries(built.Main(), "");
  lines.resize(4);
  // The field's end stays in a paragraph of its own, with the field paragraph's first properties.
  EXPECT_EQ(lines, (std::vector<EntryLine>{{"11", "Один\tс1"}, {"TOC2", "Два\tс2"}, {"TOC3", "Три\tс3"}, {"", ""}}));
  const pugi::xml_document styles = built.Styles();
  EXPECT_EQ(styles.select_nodes("//w:style[w:name/@w:val='toc 1']").size(), 1u);
  const pugi::xml_node toc2 = styles.select_node("//w:style[@w:styleId='TOC2']").node();
  EXPECT_STREQ(toc2.child("w:name").attribute("w:val").value(), "toc 2");
  EXPECT_STREQ(toc2.child("w:basedOn").attribute("w:val").value(), "Normal");
  EXPECT_STREQ(toc2.child("w:pPr").child("w:ind").attribute("w:left").value(), "220");
  EXPECT_STREQ(styles.select_node("//w:style[@w:styleId='TOC3']/w:pPr/w:ind").node().attribute("w:left").value(),
               "440");
}

TEST(TocUpdate, ADocumentWithoutStylesGetsAStylesPartForTheEntries) {
  Built built = Make(TocField(R"(TOC \o "1-3" \u)") + P("", "Свой", "<w:outlineLvl w:val=\"0\"/>"), "");
  ASSERT_EQ(built.Update(), 1);
  const package::Package saved = built.document->CurrentPackage();
  ASSERT_TRUE(saved.Has("word/styles.xml"));
  EXPECT_EQ(saved.ContentType("word/styles.xml"), kStylesType);
  EXPECT_TRUE(built.Styles().select_node("//w:style[@w:styleId='TOC1']"));
}

// --- the field as a whole ---

TEST(TocUpdate, AFieldInsideATableOfContentsControlKeepsTheControl) {
  const std::string sdt =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
      "</w:docPartObj></w:sdtPr><w:sdtContent>" +
      P("TOCHeading", "Оглавление") +
      "<w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" \\h \\z \\u </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>Старое</w:t></w:r></w:p>" +
      P("TOC2", "ещё старое") + "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>";
  Built built = Make(sdt + P("Heading1", "Один") + P("Heading2", "Два"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  const pugi::xml_node content = main.select_node("//w:body/w:sdt/w:sdtContent").node();
  ASSERT_TRUE(content);
  EXPECT_STREQ(content.first_child().child("w:pPr").child("w:pStyle").attribute("w:val").value(), "TOCHeading");
  EXPECT_EQ(content.select_nodes(".//w:fldChar[@w:fldCharType='begin']").size(), 3u);  // TOC and two PAGEREF
  EXPECT_EQ(content.select_nodes(".//w:fldChar[@w:fldCharType='end']").size(), 3u);
  EXPECT_EQ(Entries(main), (std::vector<EntryLine>{{"TOC1", "Один\tс1"}, {"TOC2", "Два\tс2"}}));
  EXPECT_EQ(built.document->story().StreamText().find(u"Старое"), std::u16string::npos);
}

TEST(TocUpdate, ASecondUpdateGivesTheSameDocument) {
  Built built = Make(P("Heading1", "До оглавления") + TocField(R"(TOC \o "1-3" \h \z \u)") + kHeadings +
                     P("Heading2", "Ещё", "<w:outlineLvl w:val=\"1\"/>"));
  ASSERT_EQ(built.Update(), 1);
  const std::string first_main = *built.document->PartBytes("word/document.xml");
  const std::string first_styles = *built.document->PartBytes("word/styles.xml");
  built.asked.clear();
  ASSERT_EQ(built.Update(), 1);
  EXPECT_EQ(*built.document->PartBytes("word/document.xml"), first_main);
  EXPECT_EQ(*built.document->PartBytes("word/styles.xml"), first_styles);
}

TEST(TocUpdate, TheFieldStaysAFieldWithItsCode) {
  Built built = Make(TocField(R"(TOC \o "1-3" \h)") + P("Heading1", "Один"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  std::string code;
  for (pugi::xpath_node t : main.select_nodes("//w:body/w:p/w:r/w:instrText")) code += t.node().text().get();
  EXPECT_EQ(code, R"( TOC \o "1-3" \h )");
  // begin, separate and end of the TOC field at the paragraph level, in that order.
  std::vector<std::string> order;
  for (pugi::xpath_node c : main.select_nodes("//w:body/w:p/w:r/w:fldChar"))
    order.push_back(c.node().attribute("w:fldCharType").value());
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "separate", "end"}));
  // The story reads the result as text: the field is whole.
  EXPECT_EQ(built.document->story().StreamText(), u"Один\tс1\r\rОдин\r");
}

TEST(TocUpdate, WithoutHeadingsTheResultIsWordsSentence) {
  Built built = Make(TocField(R"(TOC \o "1-3" \h \z \u)") + P("", "Только текст"));
  ASSERT_EQ(built.Update(), 1);
  EXPECT_TRUE(built.asked.empty());
  EXPECT_EQ(built.document->story().StreamText(), std::u16string(kNoContentsEntries) + u"\rТолько текст\r");
  EXPECT_FALSE(built.document->Saved());
  const std::string once = *built.document->PartBytes("word/document.xml");
  built.Update();
  EXPECT_EQ(*built.document->PartBytes("word/document.xml"), once);
}

TEST(TocUpdate, TablesOfFiguresAndFieldsThatCannotBeRewrittenAreLeftAlone) {
  const std::string begin =
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>TOC \\o</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>старое</w:t></w:r></w:p>";
  const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const std::string bodies[] = {
      TocField(R"(TOC \c "Рисунок")") + P("Heading1", "Один"),
      P("Heading1", "Один"),
      // A field that never ends.
      begin + P("Heading1", "Один"),
      // A field that ends inside a table cell, in another container than its code.
      begin + "<w:tbl><w:tr><w:tc><w:p>" + end + "</w:p></w:tc></w:tr></w:tbl>" + P("Heading1", "Один"),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    Built built = Make(body);
    const std::string before = *built.document->PartBytes("word/document.xml");
    EXPECT_EQ(built.Update(), 0);
    EXPECT_TRUE(built.document->Saved());
    EXPECT_EQ(*built.document->PartBytes("word/document.xml"), before);
  }
}

TEST(TocUpdate, TwoFieldsEachTakeTheirOwnSwitches) {
  Built built = Make(TocField(R"(TOC \o "1-1")") + TocField(R"(TOC \o "2-2")") + kHeadings);
  ASSERT_EQ(built.Update(), 2);
  EXPECT_EQ(Entries(built.Main()), (std::vector<EntryLine>{{"TOC1", "Один\tс1"}, {"TOC2", "Два\tс2"}}));
  EXPECT_EQ(built.asked.size(), 2u);
}

TEST(TocUpdate, ASectionBreakOnTheFieldsParagraphStaysAtTheEndOfTheContents) {
  const std::string section =
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr>";
  std::string field = TocField(R"(TOC \o "1-3")");
  field.insert(field.find("<w:r>"), "<w:pPr>" + section + "</w:pPr>");
  Built built = Make(field + P("Heading1", "Один") + P("Heading1", "Два"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  const pugi::xml_node sect = main.select_node("//w:body/w:p/w:pPr/w:sectPr").node();
  ASSERT_TRUE(sect);
  EXPECT_TRUE(sect.parent().parent().select_node("w:r/w:fldChar[@w:fldCharType='end']"));
  EXPECT_EQ(main.select_nodes("//w:body/w:p/w:pPr/w:sectPr").size(), 1u);
  EXPECT_STREQ(main.select_node("//w:tabs/w:tab").node().attribute("w:pos").value(), "9360");
}

TEST(TocUpdate, ASimpleContentsFieldBecomesAComplexOneThatHoldsAParagraphAnEntry) {
  Built built =
      Make("<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"><w:r><w:t>старое</w:t></w:r></w:fldSimple></w:p>" +
           P("Heading1", "Один") + P("Heading2", "Два"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  EXPECT_FALSE(main.select_node("//w:fldSimple"));
  EXPECT_EQ(Entries(main), (std::vector<EntryLine>{{"TOC1", "Один\tс1"}, {"TOC2", "Два\tс2"}}));
  EXPECT_EQ(main.select_node("//w:instrText").node().text().get(), std::string(R"( TOC \o "1-3" )"));
}

TEST(TocUpdate, ABookmarkCutByTheOldResultGoesWholly) {
  // "сноска" starts in the old result and ends after the field; "внутри" lies wholly in it.
  Built built = Make(
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>TOC \\o</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:bookmarkStart w:id=\"3\" w:name=\"сноска\"/>"
      "<w:bookmarkStart w:id=\"4\" w:name=\"внутри\"/><w:r><w:t>старое</w:t></w:r><w:bookmarkEnd w:id=\"4\"/>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:bookmarkEnd w:id=\"3\"/></w:p>" +
      P("Heading1", "Один"));
  ASSERT_EQ(built.Update(), 1);
  const pugi::xml_document main = built.Main();
  EXPECT_FALSE(main.select_node("//w:bookmarkStart[@w:id='3' or @w:id='4']"));
  EXPECT_FALSE(main.select_node("//w:bookmarkEnd[@w:id='3' or @w:id='4']"));
  EXPECT_EQ(Entries(main), (std::vector<EntryLine>{{"TOC1", "Один\tс1"}}));
}

TEST(TocUpdate, NamesAreReadByNamespaceWhateverThePrefixes) {
  // The body in "x:", the styles in "s:".
  auto prefixed = [](std::string xml, const std::string& prefix) {
    for (size_t at = 0; (at = xml.find("w:", at)) != std::string::npos;)
      xml.replace(at, 2, prefix), at += prefix.size();
    return xml;
  };
  std::string styles = StylesXml(Style("Chapter", "Глава"));
  styles = prefixed(styles, "s:");
  styles.replace(styles.find("xmlns:w="), 8, "xmlns:s=");
  Built built =
      Make(TocField(R"(TOC \o "1-2" \h \t "Глава,1")") + P("Heading2", "Два") + P("Chapter", "Глава"), styles);
  package::Package package = built.document->CurrentPackage();
  std::string main = prefixed(*package.Find("word/document.xml"), "x:");
  main.replace(main.find("xmlns:w="), 8, "xmlns:x=");
  package.Set("word/document.xml", main);
  built.document = Document::Create(built.engine, package, u"Документ1", {});
  ASSERT_EQ(built.Update(), 1);
  EXPECT_EQ(built.document->story().StreamText(), u"Два\tс1\rГлава\tс2\r\rДва\rГлава\r");
  const std::string updated = *built.document->PartBytes("word/document.xml");
  EXPECT_EQ(updated.find("<w:"), std::string::npos) << "new markup speaks the document's own prefix";
  EXPECT_NE(updated.find("<x:hyperlink x:anchor=\"_Toc"), std::string::npos);
  // The missing contents styles went into the styles part, in its own prefix.
  const std::string new_styles = *built.document->PartBytes("word/styles.xml");
  EXPECT_NE(new_styles.find("<s:style s:type=\"paragraph\" s:styleId=\"TOC2\">"), std::string::npos);
}

}  // namespace
}  // namespace word::server
