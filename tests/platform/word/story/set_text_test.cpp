// Writing text over a range: runs, formatting, paragraphs, and what must not be left behind.
#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"
#include "platform/word/story/story.h"
#include "tests/platform/word/story/story_fixture.h"
#include "tests/support/seeded_random.h"

namespace word::story {
namespace {

using testing::BodyXml;
using testing::MakeStory;

// The incrementally kept stream must equal a fresh reading of the written XML.
void ExpectConsistent(const Story& story) {
  Story reread = Story::FromXml(story.ToXml());
  EXPECT_EQ(reread.StreamText(), story.StreamText());
}

TEST(SetText, TakesTheFormattingOfTheFirstCharacterAndKeepsTheNeighbours) {
  Story story = MakeStory(
      "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">до Шабл</w:t></w:r><w:bookmarkStart "
      "w:id=\"0\" w:name=\"m\"/><w:r><w:rPr><w:b/></w:rPr><w:t>оны_x</w:t></w:r><w:proofErr "
      "w:type=\"spellEnd\"/><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\"> после</w:t>"
      "</w:r></w:p>");
  ASSERT_EQ(story.Text({3, 12}), u"Шаблоны_x");
  Range r = story.SetText({3, 12}, u"Новый текст");
  EXPECT_EQ(r, (Range{3, 14}));
  EXPECT_EQ(story.StreamText(), u"до Новый текст после\r");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">до </w:t></w:r>"
            "<w:r><w:rPr><w:i/></w:rPr><w:t>Новый текст</w:t></w:r>"
            "<w:bookmarkStart w:id=\"0\" w:name=\"m\"/><w:proofErr w:type=\"spellEnd\"/>"
            "<w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\"> после</w:t></w:r></w:p>");
  ExpectConsistent(story);
}

TEST(SetText, EmptyTextDeletesWithoutLeavingEmptyRuns) {
  Story story = MakeStory(
      "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>год</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> b</w:t></w:r></w:p><w:p><w:r><w:t>c</w:t></w:r></w:p>");
  EXPECT_EQ(story.SetText({2, 5}, u""), (Range{2, 2}));
  EXPECT_EQ(story.StreamText(), u"a  b\rc\r");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:r><w:t xml:space=\"preserve\"> b</w:t>"
            "</w:r></w:p><w:p><w:r><w:t>c</w:t></w:r></w:p>");
  // A whole paragraph's text goes, the paragraph stays.
  story.SetText({5, 6}, u"");
  EXPECT_EQ(story.StreamText(), u"a  b\r\r");
  EXPECT_EQ(BodyXml(story).substr(BodyXml(story).find("</w:p>") + 6), "<w:p/>");
  ExpectConsistent(story);
}

TEST(SetText, ParagraphMarkSplitsWithTheSameParagraphProperties) {
  Story story = MakeStory(
      "<w:p w:rsidR=\"00AB\"><w:pPr><w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"709\"/><w:rPr><w:sz "
      "w:val=\"28\"/></w:rPr><w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
      "<w:t xml:space=\"preserve\">Шаблоны_x после</w:t></w:r></w:p><w:p/>");
  Range r = story.SetText({0, 9}, u"Фраза.\r");
  EXPECT_EQ(r, (Range{0, 7}));
  EXPECT_EQ(story.StreamText(), u"Фраза.\r после\f\r");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:pPr><w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"709\"/><w:rPr><w:sz w:val=\"28\"/>"
            "</w:rPr></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Фраза.</w:t></w:r></w:p>"
            "<w:p w:rsidR=\"00AB\"><w:pPr><w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"709\"/><w:rPr><w:sz "
            "w:val=\"28\"/></w:rPr><w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
            "<w:t xml:space=\"preserve\"> после</w:t></w:r></w:p><w:p/>");
  ExpectConsistent(story);
}

TEST(SetText, ControlCharactersBecomeElementsOrAreDropped) {
  Story story = MakeStory("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  std::u16string text =
      u"a\tb\vc\fd\x0E"
      u"e\x1E"
      u"f\x1Fg";
  text += u"\x01\x02\x07\x08\x1B\uFFFE\uFFFF";
  text += static_cast<char16_t>(0xD800);  // a lone lead surrogate
  text += u"h\r\ni\nj";
  text.push_back(0);
  Range r = story.SetText({0, 1}, text);
  EXPECT_EQ(story.StreamText(),
            u"a\tb\vc\fd\x0E"
            u"e\x1E"
            u"f\x1Fgh\ri\rj\r");
  EXPECT_EQ(r, (Range{0, 18}));
  const std::string xml = BodyXml(story);
  EXPECT_EQ(xml,
            "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br w:type=\"page\"/><w:t>d</w:t>"
            "<w:br w:type=\"column\"/><w:t>e</w:t><w:noBreakHyphen/><w:t>f</w:t><w:softHyphen/><w:t>gh</w:t>"
            "</w:r></w:p><w:p><w:r><w:t>i</w:t></w:r></w:p><w:p><w:r><w:t>j</w:t></w:r></w:p>");
  ExpectConsistent(story);
}

TEST(SetText, PreserveWhereSpacesWouldBeLost) {
  Story story = MakeStory("<w:p><w:r><w:t>xyz</w:t></w:r></w:p>");
  story.SetText({1, 2}, u" ");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:r><w:t>z</w:t></w:r></w:p>");
  Story reread = Story::FromXml(story.ToXml());
  EXPECT_EQ(reread.StreamText(), u"x z\r");
}

TEST(SetText, EmptyRangeTakesTheFormattingAround) {
  struct Case {
    const char* name;
    const char* body;
    Position at;
    const char* expected;
  } cases[] = {
      {"the character before",
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
       "<w:t>cd</w:t></w:r></w:p>",
       2,
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>N</w:t></w:r>"
       "<w:r><w:rPr><w:i/></w:rPr><w:t>cd</w:t></w:r></w:p>"},
      {"at a paragraph's start the first run", "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>cd</w:t></w:r></w:p>", 0,
       "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>N</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>cd</w:t></w:r></w:p>"},
      {"an empty paragraph its mark", "<w:p><w:pPr><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr></w:p>", 0,
       "<w:p><w:pPr><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr><w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr>"
       "<w:t>N</w:t></w:r></w:p>"},
      {"inside a run", "<w:p><w:r><w:t>abcd</w:t></w:r></w:p>", 2,
       "<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:t>N</w:t></w:r><w:r><w:t>cd</w:t></w:r></w:p>"},
  };
  for (const Case& c : cases) {
    Story story = MakeStory(c.body);
    EXPECT_EQ(story.InsertText(c.at, u"N"), (Range{c.at, c.at + 1})) << c.name;
    EXPECT_EQ(BodyXml(story), c.expected) << c.name;
    ExpectConsistent(story);
  }
}

TEST(SetText, DeletingParagraphMarksJoinsAndTheLaterMarkSurvives) {
  Story story = MakeStory(
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>ab</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"k\"/>"
      "<w:r><w:t>cd</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>ef</w:t></w:r></w:p><w:p/>");
  EXPECT_EQ(story.SetText({1, 7}, u"X"), (Range{1, 2}));
  EXPECT_EQ(story.StreamText(), u"aXf\r\r");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>a</w:t></w:r><w:r><w:t>X</w:t></w:r>"
            "<w:bookmarkStart w:id=\"1\" w:name=\"k\"/><w:r><w:t>f</w:t></w:r></w:p><w:p/>");
  ExpectConsistent(story);
}

TEST(SetText, TheFinalParagraphMarkIsNeverDeleted) {
  Story story = MakeStory(
      "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>c</w:t>"
      "</w:r></w:p><w:sectPr/>");
  story.SetText(story.WholeStory(), u"");
  EXPECT_EQ(story.StreamText(), u"\r");
  EXPECT_EQ(BodyXml(story), "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr></w:p><w:sectPr/>");
  story.SetText(story.WholeStory(), u"новое\rтело");
  EXPECT_EQ(story.StreamText(), u"новое\rтело\r");
  ExpectConsistent(story);
}

TEST(SetText, TextInsideWrappersStaysInside) {
  Story story = MakeStory(
      "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:hyperlink r:id=\"rId5\"><w:r><w:rPr><w:rStyle "
      "w:val=\"Link\"/></w:rPr><w:t>год</w:t></w:r></w:hyperlink><w:r><w:t xml:space=\"preserve\"> b</w:t>"
      "</w:r></w:p>");
  story.SetText({2, 5}, u"x\ry");
  EXPECT_EQ(story.StreamText(), u"a x\ry b\r");
  EXPECT_EQ(BodyXml(story),
            "<w:p><w:r><w:t xml:space=\"preserve\">a </w:t></w:r><w:hyperlink r:id=\"rId5\"><w:r><w:rPr>"
            "<w:rStyle w:val=\"Link\"/></w:rPr><w:t>x</w:t></w:r></w:hyperlink></w:p><w:p><w:hyperlink "
            "r:id=\"rId5\"><w:r><w:rPr><w:rStyle w:val=\"Link\"/></w:rPr><w:t>y</w:t></w:r></w:hyperlink><w:r>"
            "<w:t xml:space=\"preserve\"> b</w:t></w:r></w:p>");
  // Deleting all of a hyperlink's text removes the hyperlink.
  story.SetText({4, 5}, u"");
  EXPECT_EQ(BodyXml(story).find("<w:hyperlink r:id=\"rId5\"><w:r><w:rPr><w:rStyle w:val=\"Link\"/></w:rPr>"
                                "<w:t>y"),
            std::string::npos);
  EXPECT_EQ(story.StreamText(), u"a x\r b\r");
  ExpectConsistent(story);
}

TEST(SetText, FieldsAroundTheEditKeepTheirCharacters) {
  Story story = MakeStory(
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>REF x</w:instrText><w:fldChar "
      "w:fldCharType=\"separate\"/><w:t>год</w:t><w:fldChar w:fldCharType=\"end\"/><w:t>z</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>q</w:t></w:r></w:p>");
  ASSERT_EQ(story.StreamText(), u"годz\rq\r");
  story.SetText({0, 3}, u"2025\r");
  EXPECT_EQ(story.StreamText(), u"2025\rz\rq\r");
  ExpectConsistent(story);
  const std::string xml = BodyXml(story);
  EXPECT_NE(xml.find("<w:instrText>REF x</w:instrText>"), std::string::npos);
  EXPECT_NE(xml.find("w:fldCharType=\"end\""), std::string::npos);
}

TEST(SetText, TablesKeepTheirStructure) {
  Story story = MakeStory(
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>ab</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>cd</w:t></w:r>"
      "</w:p></w:tc></w:tr></w:tbl><w:p/>");
  ASSERT_EQ(story.StreamText(), u"ab\r\acd\r\a\a\r");
  story.SetText({4, 5}, u"X\rY");
  EXPECT_EQ(story.StreamText(), u"ab\r\aX\rYd\r\a\a\r");
  ExpectConsistent(story);
  for (Range crossing : {Range{1, 5}, Range{0, 4}, Range{9, 12}}) {
    try {
      story.SetText(crossing, u"");
      ADD_FAILURE() << crossing.start << "-" << crossing.end;
    } catch (const rt::RuntimeError& e) {
      EXPECT_EQ(e.Number(), 4605);
    }
  }
  EXPECT_EQ(story.StreamText(), u"ab\r\aX\rYd\r\a\a\r");
  // A cell's whole text with its last mark: the text goes, the mark and the cell stay.
  story.SetText({0, 3}, u"Z");
  EXPECT_EQ(story.StreamText(), u"Z\r\aX\rYd\r\a\a\r");
  ExpectConsistent(story);
}

TEST(SetText, TablesWhollyInsideTheRangeGoWhole) {
  const char* body =
      "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr>"
      "</w:tbl><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>de</w:t></w:r></w:p><w:sectPr/>";
  struct Case {
    Range range;
    std::u16string text;
    std::u16string expected;  // empty: refused
  } cases[] = {
      {{1, 8}, u"X", u"aXe\r"},     // from a paragraph over the table into the next
      {{3, 8}, u"X", u"ab\rXe\r"},  // from the table's very start
      {{0, 9}, u"", u"\r"},         // the whole story
      {{4, 8}, u"X", u""},          // from inside the table: refused
      {{1, 4}, u"X", u""},          // into the table: refused
  };
  for (const Case& c : cases) {
    Story story = MakeStory(body);
    ASSERT_EQ(story.StreamText(), u"ab\rc\r\a\ade\r");
    try {
      story.SetText(c.range, c.text);
      EXPECT_EQ(story.StreamText(), c.expected) << c.range.start << "-" << c.range.end;
      EXPECT_EQ(BodyXml(story).find("w:tbl"), std::string::npos);
      EXPECT_NE(BodyXml(story).find("<w:jc w:val=\"right\"/>"), std::string::npos);
      ExpectConsistent(story);
    } catch (const rt::RuntimeError& e) {
      EXPECT_TRUE(c.expected.empty()) << c.range.start << "-" << c.range.end;
      EXPECT_EQ(story.StreamText(), u"ab\rc\r\a\ade\r");
    }
  }
}

TEST(SetText, ManyEditsKeepPositionsRight) {
  std::string body;
  for (int i = 0; i < 50; ++i) body += "<w:p><w:r><w:t>aa bb</w:t></w:r></w:p>";
  Story story = MakeStory(body);
  for (int i = 0; i < 50; ++i) {
    const Position p = static_cast<Position>(i * 8);  // "X\rYY bb\r" has 8 positions
    story.SetText({p, p + 2}, u"X\rYY");
  }
  std::u16string expected;
  for (int i = 0; i < 50; ++i) expected += u"X\rYY bb\r";
  EXPECT_EQ(story.StreamText(), expected);
  ExpectConsistent(story);
}

}  // namespace
}  // namespace word::story

namespace word::story {
namespace {

// Random edits over a document with wrappers, fields across paragraphs, tables and
// bookmarks: the stream must stay equal to a fresh reading, the text outside the range must
// not change, and a refused edit must change nothing.
TEST(SetText, RandomEditsKeepTheStreamTrue) {
  const std::string body =
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">"
      "Первый абзац </w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"a\"/><w:hyperlink r:id=\"rId1\"><w:r>"
      "<w:t>ссылка</w:t></w:r></w:hyperlink><w:bookmarkEnd w:id=\"0\"/><w:r><w:tab/><w:t>хвост</w:t></w:r></w:p>"
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>TOC</w:instrText></w:r><w:r>"
      "<w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>оглавление</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>ещё</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>после</w:t></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>"
      "<w:p><w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>поле</w:t></w:r></w:sdtContent></w:sdt><w:r><w:br/>"
      "<w:t>конец</w:t></w:r></w:p><w:sectPr/>";
  const std::u16string texts[] = {u"", u"x", u"год\r", u"\rа\tб\r", u"  ", u"\x01\x07", u"Z\vZ"};
  Story story = MakeStory(body);
  dolmet_test::SeededRandom next(12345);
  int done = 0;
  for (int i = 0; i < 400; ++i) {
    const std::u16string before = story.StreamText();
    const Position n = story.End();
    Position a = static_cast<Position>(next(static_cast<uint32_t>(n) + 1));
    Position b = std::min<Position>(n, a + static_cast<Position>(next(8)));
    const std::u16string& text = texts[next(std::size(texts))];
    try {
      Range written = story.SetText({a, b}, text);
      const std::u16string& after = story.StreamText();
      ASSERT_EQ(written.start, std::min(a, n - 1)) << i;
      const size_t tail = after.size() - static_cast<size_t>(written.end);
      ASSERT_LE(tail, before.size()) << i;
      const size_t old_end = before.size() - tail;
      ASSERT_GE(old_end, static_cast<size_t>(written.start)) << i;
      ASSERT_LE(old_end, static_cast<size_t>(b)) << i;
      ASSERT_EQ(after.substr(0, written.start), before.substr(0, written.start)) << i;
      ASSERT_EQ(after.substr(written.end), before.substr(old_end)) << i;
      ASSERT_EQ(after.back(), u'\r') << i;
      ++done;
    } catch (const rt::RuntimeError& e) {
      ASSERT_EQ(e.Number(), 4605) << i;
      ASSERT_EQ(story.StreamText(), before) << i;
    }
    Story reread = Story::FromXml(story.ToXml());
    ASSERT_EQ(reread.StreamText(), story.StreamText()) << i;
  }
  EXPECT_GT(done, 200);  // most edits are allowed ones, so the checks above did run
}

}  // namespace
}  // namespace word::story

namespace word::story {
namespace {

// A w:t without xml:space="preserve" (on it or around it) reads without the
// whitespace at its ends, as Word reads it; inside, its spaces are text.
TEST(UnpreservedSpace, IsNoTextOfTheStory) {
  struct Case {
    const char* body;
    std::u16string text;
  } cases[] = {
      {"<w:p><w:r><w:t>до</w:t></w:r><w:r><w:t> после </w:t></w:r></w:p>", u"допосле\r"},
      {"<w:p><w:r><w:t>а  б</w:t></w:r></w:p>", u"а  б\r"},
      {"<w:p><w:r><w:t xml:space=\"preserve\"> б </w:t></w:r></w:p>", u" б \r"},
      {"<w:p xml:space=\"preserve\"><w:r><w:t> б</w:t></w:r></w:p>", u" б\r"},
      {"<w:p xml:space=\"preserve\"><w:r><w:t xml:space=\"default\"> б</w:t></w:r></w:p>", u"б\r"},
      {"<w:p><w:r><w:t>\n\t б\n</w:t><w:t>в</w:t></w:r></w:p>", u"бв\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(MakeStory(c.body).StreamText(), c.text);
  }
}

// An edit of such a run writes the text as it was read: the space it did not show stays unshown.
TEST(UnpreservedSpace, NoEditMakesItVisible) {
  Story story = MakeStory("<w:p><w:r><w:t>до</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t> Шаблон_x</w:t></w:r></w:p>");
  ASSERT_EQ(story.StreamText(), u"доШаблон_x\r");
  story.SetText({4, 10}, u"блон");
  EXPECT_EQ(story.StreamText(), u"доШаблон\r");
  EXPECT_EQ(BodyXml(story).find("> Ш"), std::string::npos) << BodyXml(story);
  ExpectConsistent(story);
  // Cut at the first letter: both halves are written without the space.
  story.SetText({2, 3}, u"Ш");
  EXPECT_EQ(story.StreamText(), u"доШаблон\r");
  EXPECT_EQ(BodyXml(story).find("preserve"), std::string::npos) << BodyXml(story);
  ExpectConsistent(story);
}

}  // namespace
}  // namespace word::story
