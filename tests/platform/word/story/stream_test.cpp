// The character stream: which markup gives which positions.
#include <gtest/gtest.h>

#include "platform/word/story/story.h"
#include "tests/platform/word/story/story_fixture.h"

namespace word::story {
namespace {

using testing::MakeStory;

TEST(StoryStream, MarkupGivesWordsCharacters) {
  struct Case {
    const char* name;
    const char* body;
    std::u16string text;
  } cases[] = {
      {"paragraph marks", "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p/>", u"ab\r\r"},
      {"tabs and breaks",
       "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/><w:br w:type=\"page\"/>"
       "<w:br w:type=\"column\"/><w:br w:type=\"textWrapping\"/><w:noBreakHyphen/><w:softHyphen/>"
       "<w:sym w:font=\"Symbol\" w:char=\"00B0\"/></w:r></w:p>",
       u"a\tb\vc\v\f\x0E\v\x1E\x1F\u00B0\r"},
      {"wrappers count as text",
       "<w:p><w:hyperlink r:id=\"rId1\"><w:r><w:t>a</w:t></w:r></w:hyperlink><w:smartTag><w:r><w:t>b</w:t>"
       "</w:r></w:smartTag><w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>c</w:t></w:r></w:sdtContent></w:sdt>"
       "<w:ins w:id=\"1\"><w:r><w:t>d</w:t></w:r></w:ins><w:customXml><w:r><w:t>e</w:t></w:r></w:customXml>"
       "<w:fldSimple w:instr=\"PAGE\"><w:r><w:t>f</w:t></w:r></w:fldSimple></w:p>",
       u"abcdef\r"},
      {"deleted text does not",
       "<w:p><w:r><w:t>a</w:t></w:r><w:del w:id=\"1\"><w:r><w:delText>x</w:delText></w:r></w:del>"
       "<w:moveFrom w:id=\"2\"><w:r><w:t>y</w:t></w:r></w:moveFrom><w:r><w:t>b</w:t></w:r></w:p>",
       u"ab\r"},
      {"markup between runs is skipped",
       "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"x\"/><w:r><w:t>a</w:t>"
       "</w:r><w:proofErr w:type=\"spellStart\"/><w:permStart w:id=\"1\"/><w:r><w:lastRenderedPageBreak/>"
       "<w:t>b</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>",
       u"ab\r"},
      {"field code hidden, result shown",
       "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>"
       " TOC год </w:instrText></w:r><w:r><w:t>code</w:t></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/>"
       "</w:r><w:r><w:t>res</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>b</w:t>"
       "</w:r></w:p>",
       u"ares"
       u"b\r"},
      {"field result across paragraphs",
       "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>TOC</w:instrText>"
       "<w:fldChar w:fldCharType=\"separate\"/><w:t>x</w:t></w:r></w:p><w:p><w:r><w:t>y</w:t>"
       "<w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
       u"x\ry\r"},
      {"notes, comments and pictures take one position each",
       "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:endnoteReference "
       "w:id=\"2\"/></w:r><w:r><w:commentReference w:id=\"0\"/></w:r><w:r><w:drawing><wp:inline/>"
       "</w:drawing></w:r></w:p>",
       u"a\x02\x02\x05\x01\r"},
      {"text boxes are other stories",
       "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:drawing><wp:anchor><w:txbxContent><w:p><w:r><w:t>год</w:t>"
       "</w:r></w:p></w:txbxContent></wp:anchor></w:drawing></w:r><w:r><w:pict><v:shape><v:textbox>"
       "<w:txbxContent><w:p><w:r><w:t>год</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>"
       "</w:r><w:r><w:t>b</w:t></w:r></w:p>",
       u"ab\r"},
      {"table: each cell ends with 13 then 7, each row with 7",
       "<w:p><w:r><w:t>x</w:t></w:r></w:p><w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p>"
       "</w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p><w:p/></w:tc></w:tr></w:tbl><w:p/>",
       u"x\ra\r\ab\r\r\a\a\r"},
      {"a section break shows as 12", "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p><w:p/><w:sectPr/>",
       u"a\f\r"},
      {"an empty body still has its final mark", "<w:sectPr/>", u"\r"},
      {"indentation between elements is not text",
       "\n  <w:p>\n    <w:r>\n      <w:t xml:space=\"preserve\"> a </w:t>\n    </w:r>\n  </w:p>\n", u" a \r"},
  };
  for (const Case& c : cases) {
    Story story = MakeStory(c.body);
    EXPECT_EQ(story.StreamText(), c.text) << c.name;
    EXPECT_EQ(story.End(), static_cast<Position>(c.text.size())) << c.name;
  }
}

TEST(StoryStream, KindsTellMarksApart) {
  Story story = MakeStory(
      "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:br w:type=\"page\"/><w:footnoteReference w:id=\"1\"/>"
      "</w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
  ASSERT_EQ(story.StreamText(), u"\f\x02\f\r\a\a\r");
  const MarkKind kinds[] = {MarkKind::kPageBreak,     MarkKind::kFootnoteMark, MarkKind::kSectionMark,
                            MarkKind::kParagraphMark, MarkKind::kCellMark,     MarkKind::kRowMark,
                            MarkKind::kParagraphMark};
  for (Position p = 0; p < story.End(); ++p) EXPECT_EQ(story.KindAt(p), kinds[p]) << p;
}

TEST(StoryStream, SurrogatePairsTakeTwoPositions) {
  Story story = MakeStory(
      "<w:p><w:r><w:t>a\xF0\x9F\x98\x80"
      "b</w:t></w:r></w:p>");
  EXPECT_EQ(story.End(), 5);
  EXPECT_EQ(story.Text({1, 3}), u"\U0001F600");
}

TEST(StoryRange, WholeStoryTextAndCollapse) {
  Story story = MakeStory("<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:r><w:t>c</w:t></w:r></w:p>");
  EXPECT_EQ(story.WholeStory(), (Range{0, 5}));
  EXPECT_EQ(story.Text(story.WholeStory()), u"ab\rc\r");
  EXPECT_EQ(story.Text({-3, 2}), u"ab");
  EXPECT_EQ(story.Text({4, 1}), u"b\rc");
  // Collapsing the whole story to its end leaves the caret before the final mark.
  EXPECT_EQ(story.Collapse(story.WholeStory(), CollapseDirection::kEnd), (Range{4, 4}));
  EXPECT_EQ(story.Collapse({0, 3}, CollapseDirection::kEnd), (Range{3, 3}));
  EXPECT_EQ(story.Collapse({1, 3}, CollapseDirection::kStart), (Range{1, 1}));
}

TEST(StoryXml, UntouchedDocumentIsWrittenBackAsItWasRead) {
  const std::string xml = testing::DocumentXml(
      "<w:p w14:paraId=\"1\" xmlns:w14=\"x\"><w:r><w:t xml:space=\"preserve\"> a  b </w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  Story story = Story::FromXml(xml);
  EXPECT_EQ(story.End(), 7);
  EXPECT_EQ(story.ToXml(), xml);
}

// A stream let go (as a save does) is read again from the XML when next asked for, the same,
// and edits go on from it: also edits made before it went, and with a body that needed its
// final paragraph added.
TEST(StoryStream, AForgottenStreamIsReadAgainTheSame) {
  for (const char* body : {"<w:p><w:r><w:t>один</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>",
                           "<w:p><w:r><w:t>два</w:t></w:r></w:p><w:p/>"}) {
    SCOPED_TRACE(body);
    Story story = MakeStory(body);
    story.InsertText(0, u"Начало ");
    const std::u16string before = story.StreamText();
    story.ForgetStream();
    EXPECT_EQ(story.StreamText(), before);
    story.InsertText(story.End() - 1, u" конец");
    story.ForgetStream();
    EXPECT_EQ(story.StreamText(), before.substr(0, before.size() - 1) + u" конец\r");
  }
}

TEST(StoryStream, HostileNestingDoesNotExhaustTheStack) {
  std::string open, close;
  for (int i = 0; i < 200000; ++i) {
    open += "<w:sdt><w:sdtContent>";
    close += "</w:sdtContent></w:sdt>";
  }
  Story story =
      MakeStory(open + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + close + "<w:p><w:r><w:t>год</w:t></w:r></w:p>");
  EXPECT_EQ(story.StreamText(), u"год\r");
  Fragment copy = story.Extract(story.WholeStory());
  Story blank = MakeStory("<w:p/>");
  blank.InsertFragment(0, copy);
  EXPECT_EQ(blank.StreamText(), u"год\r");
}

TEST(StoryStream, ABodyWithoutAFinalParagraphGetsOne) {
  Story story = MakeStory("<w:del><w:p/></w:del><w:sectPr/>");
  EXPECT_EQ(story.StreamText(), u"\r");
  EXPECT_EQ(story.InsertText(0, u"a"), (Range{0, 1}));
  EXPECT_EQ(story.StreamText(), u"a\r");
  Story table = MakeStory("<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sectPr/>");
  EXPECT_EQ(table.StreamText(), u"\r\a\a\r");
  EXPECT_EQ(table.SetText(table.WholeStory(), u"x"), (Range{0, 1}));
  EXPECT_EQ(table.StreamText(), u"x\r");
}

TEST(StoryXml, RefusesADocumentWithoutBodyOrWithADtd) {
  EXPECT_THROW(Story::FromXml("<w:document xmlns:w=\"x\"/>"), wml::XmlError);
  EXPECT_THROW(Story::FromXml("<!DOCTYPE x><w:document xmlns:w=\"x\"><w:body/></w:document>"), wml::XmlError);
}

}  // namespace
}  // namespace word::story
