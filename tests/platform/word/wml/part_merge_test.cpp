// What a paste brings from one document's parts into another's: styles with the styles they
// depend on, lists under fresh ids, layout settings in schema order, note references, fonts
// without their embedded files; and the pages sections describe.
#include <gtest/gtest.h>

#include "platform/word/wml/empty_part.h"
#include "platform/word/wml/fonts.h"
#include "platform/word/wml/notes.h"
#include "platform/word/wml/numbering_copy.h"
#include "platform/word/wml/sections.h"
#include "platform/word/wml/settings.h"
#include "platform/word/wml/style_copy.h"
#include "platform/word/wml/xml.h"

namespace word::wml {
namespace {

#define W "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

struct Part {
  explicit Part(const std::string& xml) : doc(ParseXml(xml)), names(Names::Of(doc)) {}
  pugi::xml_node Root() { return doc.document_element(); }
  std::string Xml() { return SerializeNode(Root()); }
  pugi::xml_document doc;
  Names names;
};

TEST(WmlStyleCopy, UsedStylesComeWithTheirChainAndTheDestinationKeepsItsOwn) {
  Part from("<s:styles xmlns:s=\"" W
            "\">"
            "<s:style s:styleId=\"H1\"><s:basedOn s:val=\"Base\"/><s:link s:val=\"H1Char\"/>"
            "<s:pPr><s:numPr><s:numId s:val=\"7\"/></s:numPr></s:pPr></s:style>"
            "<s:style s:styleId=\"Base\"><s:next s:val=\"Base\"/></s:style>"
            "<s:style s:styleId=\"H1Char\"/><s:style s:styleId=\"Unused\"/></s:styles>");
  Part to("<w:styles xmlns:w=\"" W "\"><w:style w:styleId=\"Base\"><w:name w:val=\"mine\"/></w:style></w:styles>");
  const std::vector<pugi::xml_node> added =
      CopyUsedStyles(from.names, from.Root(), to.names, to.Root(), {"H1", "Missing"});
  std::string ids;
  for (const pugi::xml_node style : added) ids += std::string(to.names.Value(style, "styleId")) + " ";
  EXPECT_EQ(ids, "H1 H1Char ");
  // The copies speak the destination's prefix; its own Base stays as it was.
  EXPECT_NE(to.Xml().find("<w:style w:styleId=\"H1\"><w:basedOn"), std::string::npos) << to.Xml();
  EXPECT_NE(to.Xml().find("<w:name w:val=\"mine\"/>"), std::string::npos);
  ASSERT_EQ(ListIdsIn(to.names, added[0]).size(), 1u);
  EXPECT_STREQ(ListIdsIn(to.names, added[0])[0].value(), "7");
}

TEST(WmlNumberingCopy, ListsGetIdsAfterTheDestinationsOwnInSchemaOrder) {
  Part from("<w:numbering xmlns:w=\"" W
            "\">"
            "<w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"/></w:abstractNum>"
            "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"3\"/></w:num>"
            "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"3\"/></w:num>"
            "<w:num w:numId=\"8\"><w:abstractNumId w:val=\"99\"/></w:num></w:numbering>");
  Part to(
      "<w:numbering xmlns:w=\"" W
      "\"><w:abstractNum w:abstractNumId=\"4\"/>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"4\"/></w:num><w:numIdMacAtCleanup w:val=\"1\"/></w:numbering>");
  // 0 switches numbering off, 8 has no abstract definition, 9 does not exist.
  const std::vector<ListDefinition> lists = ListsNamed(from.names, from.Root(), {"", "0", "5", "6", "8", "9"});
  ASSERT_EQ(lists.size(), 2u);
  const std::map<std::string, std::string> renamed = CopyLists(from.names, to.names, to.Root(), lists);
  EXPECT_EQ(renamed, (std::map<std::string, std::string>{{"5", "3"}, {"6", "4"}}));
  EXPECT_EQ(to.Xml(), "<w:numbering xmlns:w=\"" W
                      "\"><w:abstractNum w:abstractNumId=\"4\"/>"
                      "<w:abstractNum w:abstractNumId=\"5\"><w:lvl w:ilvl=\"0\"/></w:abstractNum>"
                      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"4\"/></w:num>"
                      "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"5\"/></w:num>"
                      "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"5\"/></w:num>"
                      "<w:numIdMacAtCleanup w:val=\"1\"/></w:numbering>");
}

TEST(WmlSettings, LayoutSettingsReplaceTheDestinationsInSchemaOrder) {
  Part from("<w:settings xmlns:w=\"" W
            "\"><w:zoom w:percent=\"90\"/><w:mirrorMargins/>"
            "<w:defaultTabStop w:val=\"720\"/><w:evenAndOddHeaders/></w:settings>");
  Part to("<w:settings xmlns:w=\"" W
          "\"><w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"708\"/>"
          "<w:characterSpacingControl w:val=\"doNotCompress\"/></w:settings>");
  EXPECT_TRUE(CarryLayoutSettings(from.names, from.Root(), to.names, to.Root()));
  EXPECT_EQ(to.Xml(), "<w:settings xmlns:w=\"" W
                      "\"><w:zoom w:percent=\"100\"/><w:mirrorMargins/>"
                      "<w:defaultTabStop w:val=\"720\"/><w:evenAndOddHeaders/>"
                      "<w:characterSpacingControl w:val=\"doNotCompress\"/></w:settings>");
  Part none("<w:settings xmlns:w=\"" W "\"><w:zoom/></w:settings>");
  EXPECT_FALSE(CarryLayoutSettings(none.names, none.Root(), to.names, to.Root()));
}

TEST(WmlNotes, ReferencesAndNotesOfEachKind) {
  Part story("<w:body xmlns:w=\"" W
             "\"><w:p><w:commentRangeStart w:id=\"1\"/><w:r><w:footnoteReference w:id=\"2\"/>"
             "</w:r><w:commentRangeEnd w:id=\"1\"/><w:r><w:commentReference w:id=\"1\"/>"
             "<w:endnoteReference w:id=\"3\"/></w:r></w:p></w:body>");
  struct Case {
    NoteKind kind;
    size_t references;
  } cases[] = {{NoteKind::kFootnote, 1}, {NoteKind::kEndnote, 1}, {NoteKind::kComment, 3}};
  for (const Case& c : cases) EXPECT_EQ(NoteReferences(story.names, story.Root(), c.kind).size(), c.references);
  Part notes("<w:footnotes xmlns:w=\"" W
             "\"><w:footnote w:type=\"separator\" w:id=\"-1\"/><w:footnote w:id=\"2\"/>"
             "<w:endnote w:id=\"9\"/></w:footnotes>");
  const std::vector<pugi::xml_node> footnotes = NotesOf(notes.names, notes.Root(), NoteKind::kFootnote);
  ASSERT_EQ(footnotes.size(), 2u);
  EXPECT_TRUE(IsSpecialNote(notes.names, footnotes[0]));
  EXPECT_FALSE(IsSpecialNote(notes.names, footnotes[1]));
  SetNoteId(notes.names, footnotes[1], "7");
  EXPECT_STREQ(NoteId(notes.names, footnotes[1]).value(), "7");
}

TEST(WmlFonts, EmbeddedFilesLeaveTheFont) {
  Part table("<w:fonts xmlns:w=\"" W
             "\" xmlns:r=\"urn:r\"><w:font w:name=\"A\"><w:charset w:val=\"CC\"/>"
             "<w:embedRegular r:id=\"rId1\"/><w:embedBold r:id=\"rId2\"/></w:font></w:fonts>");
  const std::vector<pugi::xml_node> fonts = FontsOf(table.names, table.Root());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_STREQ(FontName(table.names, fonts[0]), "A");
  RemoveEmbeddedFonts(table.names, fonts[0]);
  EXPECT_EQ(SerializeNode(fonts[0]), "<w:font w:name=\"A\"><w:charset w:val=\"CC\"/></w:font>");
}

TEST(WmlEmptyPart, RootNamedAfterTheKindInTheDialect) {
  struct Case {
    std::string_view kind;
    bool strict, relationships;
    std::string root;
  } cases[] = {
      {"styles", false, false, "styles"},
      {"fontTable", false, false, "fonts"},
      {"footnotes", true, true, "footnotes"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc = ParseXml(EmptyPartXml(c.kind, c.strict, c.relationships));
    const Names names = Names::Of(doc);
    EXPECT_TRUE(names.Is(doc.document_element(), c.root)) << c.kind;
    EXPECT_EQ(names.Strict(), c.strict);
    EXPECT_EQ(static_cast<bool>(doc.document_element().attribute("xmlns:r")), c.relationships);
  }
}

TEST(WmlSections, TextWidthIsThePageLessItsSideMarginsAndGutter) {
  struct Case {
    const char* section;
    int width;
  } cases[] = {
      {"<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:left=\"1701\" w:right=\"850\" w:gutter=\"100\"/>", 9255},
      {"<w:pgSz w:w=\"11906\"/>", 11906},
      {"<w:pgMar w:left=\"1701\"/>", 0},                                       // no page size
      {"<w:pgSz w:w=\"1000\"/><w:pgMar w:left=\"600\" w:right=\"600\"/>", 0},  // margins leave nothing
  };
  for (const Case& c : cases) {
    Part part(std::string("<w:sectPr xmlns:w=\"" W "\">") + c.section + "</w:sectPr>");
    EXPECT_EQ(TextWidth(ReadPageSetup(part.names, part.Root())), c.width) << c.section;
  }
  Part refs("<w:sectPr xmlns:w=\"" W "\"><w:headerReference/><w:footerReference/><w:titlePg/></w:sectPr>");
  int references = 0;
  for (pugi::xml_node n : refs.Root().children()) references += IsHeaderOrFooterReference(refs.names, n);
  EXPECT_EQ(references, 2);
}

}  // namespace
}  // namespace word::wml
