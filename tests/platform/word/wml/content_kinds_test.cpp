// What each element of a story is to a reader that shows it: blocks, inline content, the
// children of a run, and the few values read from them (breaks, symbols, note references).
#include "platform/word/wml/content_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::wml {
namespace {

using testing::Fragment;

// Kinds follow how a reader shows the element: w:ins and w:moveTo hold content still present, so
// they are wrappers to look through, while w:del and w:moveFrom hold content that is gone and fall
// to kOther. The last rows keep the namespace part of the match, since neither a:p nor a bare p
// may pass for a Word paragraph.
TEST(ContentKindsTest, EachBlockKind) {
  const struct {
    const char* element;
    BlockKind kind;
  } cases[] = {{"<w:p/>", BlockKind::kParagraph},
               {"<w:tbl/>", BlockKind::kTable},
               {"<w:sdt/>", BlockKind::kContentControl},
               {"<w:customXml/>", BlockKind::kWrapper},
               {"<w:ins/>", BlockKind::kWrapper},
               {"<w:moveTo/>", BlockKind::kWrapper},
               {"<mc:AlternateContent/>", BlockKind::kAlternateContent},
               {"<w:del/>", BlockKind::kOther},
               {"<w:moveFrom/>", BlockKind::kOther},
               {"<w:bookmarkStart/>", BlockKind::kOther},
               {"<w:sectPr/>", BlockKind::kOther},
               {"<a:p/>", BlockKind::kOther},  // another namespace's p
               {"<p/>", BlockKind::kOther}};
  for (const auto& c : cases) {
    Fragment block(c.element);
    EXPECT_EQ(ClassifyBlock(block.names(), block.First()), c.kind) << c.element;
  }
  // A text node is not an element and has no name to match, so it must come out as kOther instead
  // of failing.
  Fragment text("words");
  EXPECT_EQ(ClassifyBlock(text.names(), text.Root().first_child()), BlockKind::kOther);
}

// The same insertion and deletion rule as for blocks, within a paragraph. w:fldSimple and w:sdt
// get kinds of their own although they also enclose runs, so a caller can tell them from plain
// wrappers. w:pPr counts as kOther because it sits among the inline children without being
// content.
TEST(ContentKindsTest, EachInlineKind) {
  const struct {
    const char* element;
    InlineKind kind;
  } cases[] = {{"<w:r/>", InlineKind::kRun},
               {"<w:fldSimple/>", InlineKind::kSimpleField},
               {"<w:hyperlink/>", InlineKind::kWrapper},
               {"<w:smartTag/>", InlineKind::kWrapper},
               {"<w:customXml/>", InlineKind::kWrapper},
               {"<w:ins/>", InlineKind::kWrapper},
               {"<w:moveTo/>", InlineKind::kWrapper},
               {"<w:bdo/>", InlineKind::kWrapper},
               {"<w:dir/>", InlineKind::kWrapper},
               {"<w:sdt/>", InlineKind::kContentControl},
               {"<mc:AlternateContent/>", InlineKind::kAlternateContent},
               {"<w:del/>", InlineKind::kOther},
               {"<w:moveFrom/>", InlineKind::kOther},
               {"<w:proofErr/>", InlineKind::kOther},
               {"<w:pPr/>", InlineKind::kOther}};
  for (const auto& c : cases) {
    Fragment node(c.element);
    EXPECT_EQ(ClassifyInline(node.names(), node.First()), c.kind) << c.element;
  }
}

// Several elements share a kind: w:ptab reads as an ordinary tab, and the four elements that can
// hold a drawing all map to kDrawing. Field code is kept apart from text, and the deleted forms
// w:delText and w:delInstrText are kOther, so neither can be taken for shown text.
TEST(ContentKindsTest, EachRunChildKind) {
  const struct {
    const char* element;
    RunChildKind kind;
  } cases[] = {{"<w:rPr/>", RunChildKind::kProperties},
               {"<w:t/>", RunChildKind::kText},
               {"<w:tab/>", RunChildKind::kTab},
               {"<w:ptab/>", RunChildKind::kTab},
               {"<w:br/>", RunChildKind::kBreak},
               {"<w:cr/>", RunChildKind::kCarriageReturn},
               {"<w:noBreakHyphen/>", RunChildKind::kNoBreakHyphen},
               {"<w:softHyphen/>", RunChildKind::kSoftHyphen},
               {"<w:sym/>", RunChildKind::kSymbol},
               {"<w:fldChar/>", RunChildKind::kFieldChar},
               {"<w:instrText/>", RunChildKind::kFieldCode},
               {"<w:drawing/>", RunChildKind::kDrawing},
               {"<w:object/>", RunChildKind::kDrawing},
               {"<w:pict/>", RunChildKind::kDrawing},
               {"<mc:AlternateContent/>", RunChildKind::kDrawing},
               {"<w:footnoteReference/>", RunChildKind::kNoteReference},
               {"<w:endnoteReference/>", RunChildKind::kNoteReference},
               {"<w:delText/>", RunChildKind::kOther},
               {"<w:lastRenderedPageBreak/>", RunChildKind::kOther},
               {"<w:delInstrText/>", RunChildKind::kOther}};
  for (const auto& c : cases) {
    Fragment node(c.element);
    EXPECT_EQ(ClassifyRunChild(node.names(), node.First()), c.kind) << c.element;
  }
}

// A break is a line break unless its type says page or column: a missing type, textWrapping and an
// unknown word such as "sideways" all give kLine.
TEST(ContentKindsTest, BreaksSymbolsAndNoteReferences) {
  const struct {
    const char* br;
    BreakType type;
  } breaks[] = {{"<w:br/>", BreakType::kLine},
                {"<w:br w:type=\"textWrapping\" w:clear=\"all\"/>", BreakType::kLine},
                {"<w:br w:type=\"page\"/>", BreakType::kPage},
                {"<w:br w:type=\"column\"/>", BreakType::kColumn},
                {"<w:br w:type=\"sideways\"/>", BreakType::kLine}};
  for (const auto& c : breaks) {
    Fragment br(c.br);
    EXPECT_EQ(BreakTypeOf(br.names(), br.First()), c.type) << c.br;
  }
  // The char attribute is hexadecimal in either case and needs no padding, so "41" is 0x41, the
  // letter A. The code is empty when the number does not fit in 16 bits (110000), when part of it
  // is not hex (F0ZZ is not cut down to F0) or when it is absent. The font is still returned in
  // those rows.
  const struct {
    const char* sym;
    const char* font;
    std::optional<char16_t> code;
  } symbols[] = {{"<w:sym w:font=\"Symbol\" w:char=\"F0B7\"/>", "Symbol", u'\xF0B7'},
                 {"<w:sym w:font=\"Wingdings\" w:char=\"f0e8\"/>", "Wingdings", u'\xF0E8'},
                 {"<w:sym w:char=\"41\"/>", "", u'A'},
                 {"<w:sym w:font=\"Symbol\" w:char=\"110000\"/>", "Symbol", std::nullopt},
                 {"<w:sym w:font=\"Symbol\" w:char=\"F0ZZ\"/>", "Symbol", std::nullopt},
                 {"<w:sym w:font=\"Symbol\"/>", "Symbol", std::nullopt}};
  for (const auto& c : symbols) {
    Fragment sym(c.sym);
    Symbol read = ReadSymbol(sym.names(), sym.First());
    EXPECT_EQ(read.font, c.font) << c.sym;
    EXPECT_EQ(read.code, c.code) << c.sym;
  }
  // The id is returned as the attribute's text and not as a number.
  Fragment note("<w:footnoteReference w:id=\"12\"/>");
  EXPECT_EQ(NoteReferenceId(note.names(), note.First()), "12");
}

TEST(ContentKindsTest, TheContentOfContainersAndTheBodyOfADamagedRoot) {
  Fragment sdt("<w:sdt><w:sdtPr/><w:sdtContent><w:p/></w:sdtContent></w:sdt>");
  // Had the control itself been returned, its first child would be w:sdtPr; w:p shows that the
  // node is w:sdtContent.
  EXPECT_STREQ(ContentControlContent(sdt.names(), sdt.First()).first_child().name(), "w:p");
  // Choice and fallback hold different blocks, so mixing up the two functions would show.
  Fragment alternate(
      "<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:p/></mc:Choice><mc:Fallback><w:tbl/></mc:Fallback>"
      "</mc:AlternateContent>");
  EXPECT_STREQ(AlternateChoice(alternate.names(), alternate.First()).first_child().name(), "w:p");
  EXPECT_STREQ(AlternateFallback(alternate.names(), alternate.First()).first_child().name(), "w:tbl");
  // The root has the wrong name, yet its w:body must still be found. The paragraph puts properties
  // and a bookmark before its first run, and only that run holds a w:t, so the check below tells
  // it from the empty second one.
  Fragment damaged("<w:body><w:p><w:pPr/><w:bookmarkStart/><w:r><w:t>a</w:t></w:r><w:r/></w:p></w:body>",
                   "w:notADocument");
  pugi::xml_node body = RootBody(damaged.names(), damaged.Root());
  ASSERT_TRUE(body);
  EXPECT_STREQ(FirstRun(damaged.names(), body.first_child()).first_child().name(), "w:t");
  // A paragraph without runs gives a null node, which tests as false.
  Fragment empty("<w:p/>");
  EXPECT_FALSE(FirstRun(empty.names(), empty.First()));
}

}  // namespace
}  // namespace word::wml
