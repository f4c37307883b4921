// Copy (a range as a fragment) and paste (a fragment at an insertion point).
#include <gtest/gtest.h>

#include "platform/word/story/story.h"
#include "platform/word/wml/xml.h"
#include "tests/platform/word/story/story_fixture.h"
#include "tests/support/seeded_random.h"

namespace word::story {
namespace {

using testing::BodyXml;
using testing::MakeStory;

constexpr const char* kTemplateBody =
    "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"Strong\"/></w:rPr>"
    "<w:t>Наименование вуза</w:t></w:r></w:p>"
    "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr>"
    "<w:hyperlink r:id=\"rId9\"><w:r><w:t>ссылка</w:t></w:r></w:hyperlink></w:p>"
    "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r>"
    "</w:p></w:tc></w:tr></w:tbl>"
    "<w:p><w:r><w:t>год</w:t></w:r></w:p>"
    "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId7\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "</w:sectPr>";

TEST(Fragment, WholeStoryIntoABlankDocumentReplacesItsParagraph) {
  Story source = MakeStory(kTemplateBody);
  Fragment copy = source.Extract(source.WholeStory());
  EXPECT_TRUE(copy.whole_story);
  EXPECT_FALSE(copy.ends_inside_paragraph);
  EXPECT_EQ(copy.style_ids, (std::vector<std::string>{"Title", "Strong", "Grid"}));
  EXPECT_EQ(copy.numbering_ids, (std::vector<std::string>{"3"}));
  EXPECT_EQ(copy.relationship_ids, (std::vector<std::string>{"rId9", "rId7"}));

  Story blank = MakeStory("<w:p/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>");
  Range pasted = blank.InsertFragment(0, copy);
  EXPECT_EQ(blank.StreamText(), source.StreamText());  // no extra empty paragraph at the end
  EXPECT_EQ(pasted, blank.WholeStory());
  EXPECT_EQ(BodyXml(blank), BodyXml(source));  // the template's page setup came too
}

TEST(Fragment, IdsAreRemappedOnPaste) {
  Story source = MakeStory(kTemplateBody);
  Fragment copy = source.Extract(source.WholeStory());
  Story blank = MakeStory("<w:p/><w:sectPr/>");
  IdRemap remap;
  remap.relationship = [](std::string_view id) { return "new" + std::string(id); };
  remap.numbering = [](std::string_view id) { return std::string(id) + "0"; };
  blank.InsertFragment(0, copy, remap);
  const std::string xml = BodyXml(blank);
  EXPECT_NE(xml.find("r:id=\"newrId9\""), std::string::npos);
  EXPECT_NE(xml.find("<w:headerReference w:type=\"default\" r:id=\"newrId7\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:numId w:val=\"30\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:pStyle w:val=\"Title\"/>"), std::string::npos);
}

TEST(Fragment, PartOfAStoryIsCutAtItsEdges) {
  Story source = MakeStory(
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>abcd</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>efgh</w:t></w:r></w:p><w:p/><w:sectPr/>");
  Fragment copy = source.Extract({2, 7});  // "cd\ref"
  EXPECT_FALSE(copy.whole_story);
  EXPECT_TRUE(copy.ends_inside_paragraph);
  Story target = MakeStory("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>xy</w:t></w:r></w:p><w:sectPr/>");
  Range pasted = target.InsertFragment(1, copy);
  EXPECT_EQ(target.StreamText(), u"xcd\refy\r");
  EXPECT_EQ(pasted, (Range{1, 6}));
  // The first pasted paragraph brings its mark's properties; the last continues the target's.
  EXPECT_EQ(BodyXml(target),
            "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>x</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
            "<w:t>cd</w:t></w:r></w:p><w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>ef</w:t></w:r>"
            "<w:r><w:t>y</w:t></w:r></w:p><w:sectPr/>");
  Story reread = Story::FromXml(target.ToXml());
  EXPECT_EQ(reread.StreamText(), target.StreamText());
}

// What stands in the body before the first paragraph lies at the story's start, and what
// stands after the last at its end: a copy from the start takes the one, a copy to the end
// the other, so a bookmark around the whole story comes whole with a whole-story copy.
TEST(Fragment, MarkupAroundTheBlocksGoesWithTheStorysEnds) {
  const char* const body =
      "<w:bookmarkStart w:id=\"1\" w:name=\"all\"/><w:p><w:r><w:t>ab</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>cd</w:t></w:r></w:p><w:bookmarkEnd w:id=\"1\"/><w:sectPr/>";
  const Story source = MakeStory(body);
  const auto holds = [](const Fragment& f, const char* what) {
    return wml::SerializeXml(*f.document).find(what) != std::string::npos;
  };
  struct Case {
    const char* name;
    Fragment copy;
    bool start, end;
  };
  const Case cases[] = {
      {"whole story", source.ExtractWholeStory(), true, true},
      {"whole story through the stream", source.Extract(source.WholeStory()), true, true},
      {"from the start", source.Extract({0, 4}), true, false},
      {"to the end", source.Extract({1, source.End()}), false, true},
      {"inside", source.Extract({1, 4}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(holds(c.copy, "bookmarkStart"), c.start);
    EXPECT_EQ(holds(c.copy, "bookmarkEnd"), c.end);
  }
  Story blank = MakeStory("<w:p/><w:sectPr/>");
  blank.InsertFragment(0, cases[0].copy);
  EXPECT_EQ(BodyXml(blank), BodyXml(source));
}

TEST(Fragment, TextWithinOneParagraphPastesInline) {
  Story source = MakeStory("<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>abcd</w:t></w:r></w:p>");
  Fragment copy = source.Extract({1, 3});
  EXPECT_TRUE(copy.ends_inside_paragraph);
  Story target = MakeStory("<w:p><w:r><w:t>xy</w:t></w:r></w:p>");
  EXPECT_EQ(target.InsertFragment(1, copy), (Range{1, 3}));
  EXPECT_EQ(BodyXml(target),
            "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>bc</w:t></w:r><w:r><w:t>y</w:t></w:r></w:p>");
}

TEST(Fragment, TextFromACellComesWithoutItsTable) {
  Story source = MakeStory(
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>один</w:t></w:r></w:p><w:p><w:r><w:t>два</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
  ASSERT_EQ(source.StreamText(), u"один\rдва\r\a\r\a\a\r");
  Story target = MakeStory("<w:p><w:r><w:t>xy</w:t></w:r></w:p>");
  target.InsertFragment(1, source.Extract({2, 7}));
  EXPECT_EQ(target.StreamText(), u"xин\rдвy\r");
  EXPECT_EQ(BodyXml(target).find("w:tbl"), std::string::npos);
  // Across cells the table comes whole.
  Story whole = MakeStory("<w:p><w:r><w:t>xy</w:t></w:r></w:p>");
  whole.InsertFragment(1, source.Extract({2, 10}));
  EXPECT_EQ(whole.StreamText(), u"x\rодин\rдва\r\a\r\a\ay\r");
}

TEST(Fragment, WholeStoryIntoADocumentWithTextKeepsWhatWasThere) {
  Story source = MakeStory(
      "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr>");
  Story target = MakeStory("<w:p><w:r><w:t>z</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"2\"/></w:sectPr>");
  target.InsertFragment(0, source.Extract(source.WholeStory()));
  EXPECT_EQ(target.StreamText(), u"a\rb\rz\r");
  EXPECT_NE(BodyXml(target).find("<w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr>"), std::string::npos);
}

TEST(Fragment, PasteBringsTheNamespacesItUses) {
  Story source = Story::FromXml(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
      "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"w14\">"
      "<w:body><w:p w14:paraId=\"12AB\"><w:r><w:t>a</w:t></w:r></w:p></w:body></w:document>");
  Story target = Story::FromXml(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"w15\">"
      "<w:body><w:p/></w:body></w:document>");
  target.InsertFragment(0, source.Extract(source.WholeStory()));
  pugi::xml_node root = target.Document().child("w:document");
  EXPECT_STREQ(root.attribute("xmlns:w14").value(), "http://schemas.microsoft.com/office/word/2010/wordml");
  EXPECT_STREQ(root.attribute("mc:Ignorable").value(), "w15 w14");
  EXPECT_EQ(target.StreamText(), u"a\r");
}

}  // namespace
}  // namespace word::story

namespace word::story {
namespace {

TEST(Fragment, ACutFieldDoesNotReachIntoTheDocumentPastedInto) {
  Story source = MakeStory(
      "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>REF x"
      "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>bc</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>d</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>e</w:t></w:r></w:p>");
  ASSERT_EQ(source.StreamText(), u"abc\rde\r");
  for (Range cut : {Range{0, 2}, Range{2, 6}, Range{4, 7}, Range{0, 7}}) {
    Fragment copy = source.Extract(cut);
    Story target = MakeStory("<w:p><w:r><w:t>xy</w:t></w:r></w:p><w:p><w:r><w:t>z</w:t></w:r></w:p>");
    target.InsertFragment(1, copy);
    EXPECT_EQ(target.StreamText(), u"x" + source.Text(cut) + u"y\rz\r") << cut.start << "-" << cut.end;
    EXPECT_EQ(Story::FromXml(target.ToXml()).StreamText(), target.StreamText());
  }
}

// The ids a copy reports are those of what it holds: the code of a field the copy cuts goes,
// and with it the styled run and the hyperlink around that code.
TEST(Fragment, ACopyNamesOnlyTheIdsOfWhatItKeeps) {
  Story source = MakeStory(
      "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:hyperlink r:id=\"rIdCode\">"
      "<w:r><w:rPr><w:rStyle w:val=\"Code\"/></w:rPr><w:instrText>REF x</w:instrText></w:r></w:hyperlink>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>bc</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:rStyle w:val=\"Tail\"/></w:rPr><w:t>d</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  const Fragment whole = source.Extract(source.WholeStory());
  EXPECT_EQ(whole.style_ids, (std::vector<std::string>{"Code", "Tail"}));
  EXPECT_EQ(whole.relationship_ids, (std::vector<std::string>{"rIdCode"}));
  const Fragment cut = source.Extract({0, 2});  // "ab": the field's end is left out
  EXPECT_TRUE(cut.style_ids.empty());
  EXPECT_TRUE(cut.relationship_ids.empty());
}

// A whole-story copy made from the story's shape, before anything read the stream, is the
// copy Extract makes of [0, End()): blocks holding no unit at either edge stay out, a body
// that does not end with a paragraph gets one first, and the story reads the same after.
TEST(Fragment, WholeStoryFromTheShapeIsTheSameCopy) {
  const char* const cases[] = {
      kTemplateBody,
      "<w:bookmarkStart w:id=\"1\" w:name=\"top\"/><w:p><w:r><w:t>a</w:t></w:r></w:p>"
      "<w:bookmarkEnd w:id=\"1\"/><w:sectPr/>",
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>first</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>",
      "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>",
      "",
      "<w:sectPr/>",
      "<w:tbl/><w:sdt><w:sdtContent/></w:sdt><w:sdt><w:sdtContent><w:p><w:r><w:t>in</w:t></w:r></w:p>"
      "</w:sdtContent></w:sdt><w:customXml><w:p><w:r><w:t>last</w:t></w:r></w:p></w:customXml><w:proofErr/>",
      "<w:ins w:id=\"2\"><w:p><w:r><w:t>new</w:t></w:r></w:p></w:ins><w:tbl><w:sdt><w:sdtContent><w:tr>"
      "<w:customXml><w:tc><w:p/></w:tc></w:customXml></w:tr></w:sdtContent></w:sdt></w:tbl><w:p/>",
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>REF x</w:instrText></w:r></w:p>"
      "<w:p><w:r><w:t>open field</w:t></w:r></w:p>",
  };
  for (const char* body : cases) {
    SCOPED_TRACE(body);
    const Story by_shape = MakeStory(body);
    Story by_stream = MakeStory(body);
    const Fragment lazy = by_shape.ExtractWholeStory();
    const Fragment read = by_stream.Extract(by_stream.WholeStory());
    EXPECT_EQ(wml::SerializeXml(*lazy.document), wml::SerializeXml(*read.document));
    EXPECT_EQ(lazy.whole_story, read.whole_story);
    EXPECT_EQ(lazy.cut_fields, read.cut_fields);
    EXPECT_EQ(lazy.ends_inside_paragraph, read.ends_inside_paragraph);
    EXPECT_EQ(lazy.style_ids, read.style_ids);
    EXPECT_EQ(lazy.numbering_ids, read.numbering_ids);
    EXPECT_EQ(lazy.relationship_ids, read.relationship_ids);
    EXPECT_EQ(BodyXml(by_shape), BodyXml(by_stream));
    EXPECT_EQ(by_shape.StreamText(), by_stream.StreamText());
  }
}

// A story still as read whose XML is its own whole-story copy gives that XML away, and a blank
// story takes it in without copying a node: the result is what copying makes, to the byte.
// Any other story is no such copy.
TEST(Fragment, AStoryThatIsItsOwnCopyGivesItsXmlAndTheBlankTakesItAsACopyWould) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  const std::string w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  struct Case {
    const char* name;
    std::string xml;
    bool as_is;
  };
  const Case cases[] = {
      {"the template", testing::DocumentXml(kTemplateBody), true},
      {"no section properties", testing::DocumentXml("<w:p><w:r><w:t>a</w:t></w:r></w:p>"), true},
      {"other prefixes and ignorable namespaces",
       decl + "<x:document xmlns:x=\"" + w +
           "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
           "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" xmlns:o=\"urn:own\" "
           "mc:Ignorable=\"w14\"><x:body><x:p w14:paraId=\"1\" o:mark=\"1\"><x:r><x:t>б</x:t></x:r></x:p>"
           "<x:sectPr/></x:body></x:document>",
       true},
      {"a bookmark before the first paragraph",
       testing::DocumentXml("<w:bookmarkStart w:id=\"1\" w:name=\"a\"/><w:p/><w:sectPr/>"), true},
      {"a bookmark across the end and a content control around the last paragraph",
       testing::DocumentXml("<w:p><w:bookmarkStart w:id=\"1\" w:name=\"a\"/></w:p><w:sdt><w:sdtContent><w:p/>"
                            "</w:sdtContent></w:sdt><w:bookmarkEnd w:id=\"1\"/><w:sectPr/>"),
       true},
      {"ends with a table", testing::DocumentXml("<w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"), true},
      {"ends with a table before its section properties",
       testing::DocumentXml("<w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sectPr/>"), true},
      {"a field left open", testing::DocumentXml("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r></w:p><w:p/>"),
       false},
      // What an indented, commented part holds between its blocks is no content: Lift leaves
      // it out, and so does the taking.
      {"comments, an instruction and indentation between the blocks",
       decl + "<!-- before -->\r\n<w:document xmlns:w=\"" + w + "\">\r\n  <w:body>\r\n    <!-- c -->\r\n" +
           "    <w:p><w:r><w:t>а</w:t></w:r></w:p>\r\n    <?pi x?>\r\n    <w:p/>\r\n    <w:sectPr/>\r\n" +
           "  </w:body>\r\n</w:document>\r\n<!-- after -->",
       true},
      {"text beside the blocks", testing::DocumentXml("<w:p/>words<w:p/>"), false},
      {"a block after the section properties", testing::DocumentXml("<w:p/><w:sectPr/><w:p/>"), false},
      {"a background beside the body",
       decl + "<w:document xmlns:w=\"" + w +
           "\"><w:background w:color=\"FF0000\"/><w:body><w:p/></w:body></w:document>",
       false},
      {"nothing but section properties", testing::DocumentXml("<w:sectPr/>"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Story source = Story::FromXml(c.xml);
    std::optional<Fragment> as_is = source.WholeStoryAsIs();
    ASSERT_EQ(as_is.has_value(), c.as_is);
    if (!as_is) continue;
    const Story copied_from = Story::FromXml(c.xml);
    const Fragment copy = copied_from.ExtractWholeStory();
    EXPECT_EQ(as_is->style_ids, copy.style_ids);
    EXPECT_EQ(as_is->numbering_ids, copy.numbering_ids);
    EXPECT_EQ(as_is->relationship_ids, copy.relationship_ids);
    EXPECT_EQ(as_is->xml_size, copy.xml_size);

    const std::shared_ptr<pugi::xml_document> xml = source.GiveXmlTo(*as_is);
    EXPECT_EQ(source.StreamText(), u"\r");  // what is left is one empty paragraph
    IdRemap remap;
    remap.relationship = [](std::string_view id) { return "new" + std::string(id); };
    const char* const blank = "<w:p/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>";
    Story took = MakeStory(blank);
    Story cloned = MakeStory(blank);
    EXPECT_EQ(took.TakeWholeStory(0, *xml, *as_is, remap), cloned.InsertFragment(0, copy, remap));
    EXPECT_FALSE(xml->document_element());  // taken, not copied
    EXPECT_EQ(took.ToXml(), cloned.ToXml());
    EXPECT_EQ(took.StreamText(), cloned.StreamText());
    EXPECT_EQ(took.StreamText(), copied_from.StreamText());
    // The story goes on as any other: an edit reads and writes where it should.
    took.InsertText(0, u"Начало ");
    cloned.InsertText(0, u"Начало ");
    EXPECT_EQ(took.ToXml(), cloned.ToXml());
  }
}

// An edit, or a story made other than by reading, is no longer the XML as read.
TEST(Fragment, OnlyAStoryAsReadIsItsOwnCopy) {
  Story edited = MakeStory(kTemplateBody);
  EXPECT_TRUE(edited.Unchanged());
  edited.InsertText(0, u"x");
  EXPECT_FALSE(edited.Unchanged());
  EXPECT_FALSE(edited.WholeStoryAsIs());
  const Story parsed(wml::ParseXml(testing::DocumentXml(kTemplateBody)));
  EXPECT_FALSE(parsed.Unchanged());
  EXPECT_FALSE(parsed.WholeStoryAsIs());
}

// Random copies pasted at random places: the pasted text is the copied text, in place.
TEST(Fragment, RandomCopiesPasteTheirText) {
  const std::string body =
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">"
      "Первый абзац </w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"a\"/><w:hyperlink r:id=\"rId1\"><w:r>"
      "<w:t>ссылка</w:t></w:r></w:hyperlink><w:bookmarkEnd w:id=\"0\"/><w:r><w:tab/><w:t>хвост</w:t></w:r></w:p>"
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>TOC</w:instrText></w:r><w:r>"
      "<w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>оглавление</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>ещё</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>после</w:t></w:r></w:p>"
      "<w:p><w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>поле</w:t></w:r></w:sdtContent></w:sdt><w:r><w:br/>"
      "<w:t>конец</w:t></w:r></w:p><w:sectPr/>";
  const Story source = MakeStory(body);
  dolmet_test::SeededRandom next(777);
  for (int i = 0; i < 200; ++i) {
    const Position n = source.End();
    Position a = static_cast<Position>(next(static_cast<uint32_t>(n)));
    Position b = std::min<Position>(n, a + 1 + static_cast<Position>(next(30)));
    Fragment copy = source.Extract({a, b});
    Story target = MakeStory(body);
    const Position at = static_cast<Position>(next(static_cast<uint32_t>(n)));
    target.InsertFragment(at, copy);
    const std::u16string& before = source.StreamText();
    ASSERT_EQ(target.StreamText(), before.substr(0, at) + source.Text({a, b}) + before.substr(at))
        << i << ": " << a << "-" << b << " at " << at;
    ASSERT_EQ(Story::FromXml(target.ToXml()).StreamText(), target.StreamText()) << i;
  }
}

}  // namespace
}  // namespace word::story
