// The small readers of story markup: field characters, id references, block elements and the
// characters a run holds as elements.
#include <gtest/gtest.h>

#include "platform/word/wml/blocks.h"
#include "platform/word/wml/fields.h"
#include "platform/word/wml/markup_compatibility.h"
#include "platform/word/wml/references.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/xml.h"

namespace word::wml {
namespace {

#define W "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
#define WS "http://purl.oclc.org/ooxml/wordprocessingml/main"

TEST(WmlFields, FieldCharactersByTypeWhateverThePrefix) {
  struct Case {
    const char* xml;
    FieldChar expected;
  } cases[] = {
      {"<w:fldChar xmlns:w=\"" W "\" w:fldCharType=\"begin\"/>", FieldChar::kBegin},
      {"<x:fldChar xmlns:x=\"" W "\" x:fldCharType=\"separate\"/>", FieldChar::kSeparate},
      {"<fldChar xmlns=\"" WS "\" xmlns:s=\"" WS "\" s:fldCharType=\"end\"/>", FieldChar::kEnd},
      // A type in no namespace, an unknown type, or none: the character does nothing.
      {"<w:fldChar xmlns:w=\"" W "\" fldCharType=\"begin\"/>", FieldChar::kNone},
      {"<w:fldChar xmlns:w=\"" W "\" w:fldCharType=\"middle\"/>", FieldChar::kNone},
      {"<w:fldChar xmlns:w=\"" W "\"/>", FieldChar::kNone},
      {"<w:fldChar xmlns:w=\"urn:other\" w:fldCharType=\"begin\"/>", FieldChar::kNone},
      {"<w:instrText xmlns:w=\"" W "\" w:fldCharType=\"begin\"/>", FieldChar::kNone},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc = ParseXml(c.xml);
    const Names names = Names::Of(doc);
    EXPECT_EQ(FieldCharOf(names, doc.first_child()), c.expected) << c.xml;
    EXPECT_EQ(FieldCharOf(names, doc.first_child(), names.Local(doc.first_child())), c.expected) << c.xml;
  }
}

TEST(WmlFields, FieldCodeIsInstrTextOnly) {
  pugi::xml_document doc = ParseXml("<w:r xmlns:w=\"" W "\"><w:instrText> TOC </w:instrText><w:t>x</w:t></w:r>");
  const Names names = Names::Of(doc);
  EXPECT_TRUE(IsFieldCode(names, doc.first_child().first_child()));
  EXPECT_FALSE(IsFieldCode(names, doc.first_child().last_child()));
  EXPECT_TRUE(IsText(names, doc.first_child().last_child()));
}

TEST(WmlFields, PageFieldsByTheirCodesFirstWord) {
  const struct {
    const char* code;
    std::optional<PageField> field;
  } cases[] = {{" PAGE ", PageField::kPage},
               {"page \\* Arabic", PageField::kPage},
               {"\tNUMPAGES", PageField::kPages},
               {"SectionPages\\* MERGEFORMAT", PageField::kSectionPages},
               {"PAGEREF _Toc1 \\h", std::nullopt},
               {"TOC \\o", std::nullopt},
               {"   ", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PageFieldOf(c.code), c.field) << c.code;
}

TEST(WmlReferences, StyleAndListReferencesWithTheirIds) {
  pugi::xml_document doc = ParseXml("<w:pPr xmlns:w=\"" W
                                    "\" xmlns:o=\"urn:other\"><w:pStyle w:val=\"H1\"/>"
                                    "<w:rStyle w:val=\"C\"/><w:tblStyle w:val=\"T\"/><w:numId w:val=\"4\"/>"
                                    "<w:ilvl w:val=\"0\"/><o:pStyle w:val=\"X\"/></w:pPr>");
  const Names names = Names::Of(doc);
  struct Expected {
    IdReference kind;
    const char* id;
  } expected[] = {{IdReference::kStyle, "H1"},    {IdReference::kStyle, "C"}, {IdReference::kStyle, "T"},
                  {IdReference::kNumbering, "4"}, {IdReference::kNone, "0"},  {IdReference::kNone, "X"}};
  size_t i = 0;
  for (pugi::xml_node n : doc.first_child().children()) {
    ASSERT_LT(i, std::size(expected));
    EXPECT_EQ(IdReferenceOf(names, n), expected[i].kind) << n.name();
    EXPECT_STREQ(ReferencedId(names, n).value(), expected[i].id);
    ++i;
  }
  EXPECT_EQ(IdReferenceOf(nullptr), IdReference::kNone);
}

TEST(WmlBlocks, BodyOfADocumentOnly) {
  pugi::xml_document doc = ParseXml("<d:document xmlns:d=\"" W "\"><d:body><d:p/><d:sectPr/></d:body></d:document>");
  Names names = Names::Of(doc);
  const pugi::xml_node body = DocumentBody(names, doc.document_element());
  ASSERT_TRUE(body);
  EXPECT_TRUE(IsBody(names, body));
  EXPECT_TRUE(IsSectionProperties(names, BodySectionProperties(names, body)));
  EXPECT_FALSE(DocumentBody(names, body));
  pugi::xml_document other = ParseXml("<w:document xmlns:w=\"urn:other\"><w:body/></w:document>");
  EXPECT_FALSE(DocumentBody(Names::Of(other), other.document_element()));
}

TEST(WmlBlocks, AppendedParagraphGoesBeforeTheSectionProperties) {
  struct Case {
    const char* body;
    const char* after;
  } cases[] = {
      {"<w:body xmlns:w=\"" W "\"><w:tbl/><w:sectPr/></w:body>",
       "<w:body xmlns:w=\"" W "\"><w:tbl/><w:p/><w:sectPr/></w:body>"},
      {"<w:body xmlns:w=\"" W "\"/>", "<w:body xmlns:w=\"" W "\"><w:p/></w:body>"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc = ParseXml(c.body);
    Names names = Names::Of(doc);
    EXPECT_TRUE(IsParagraph(names, AppendBodyParagraph(names, doc.document_element())));
    EXPECT_EQ(SerializeNode(doc.document_element()), c.after);
  }
}

TEST(WmlBlocks, EmptyDocumentReadsAsOneEmptyParagraph) {
  pugi::xml_document doc;
  WriteEmptyDocument(doc);
  const Names names = Names::Of(doc);
  const pugi::xml_node body = DocumentBody(names, doc.document_element());
  ASSERT_TRUE(body);
  EXPECT_TRUE(IsParagraph(names, body.first_child()));
  EXPECT_FALSE(body.first_child().next_sibling());
}

TEST(WmlBlocks, ADocumentShellReadsAsABodyInTheGivenPrefix) {
  for (const std::string prefix : {"w:", "x:", ""}) {
    pugi::xml_document doc;
    pugi::xml_node body = WriteDocumentShell(doc, prefix);
    doc.document_element().append_attribute(prefix.empty() ? "xmlns" : ("xmlns:" + prefix.substr(0, 1)).c_str()) = W;
    const Names names = Names::Of(doc);
    EXPECT_EQ(DocumentBody(names, doc.document_element()), body) << prefix;
    EXPECT_FALSE(body.first_child()) << prefix;
  }
}

TEST(WmlRun, RunCharactersAreWrittenInThePartsPrefix) {
  struct Case {
    RunCharacter character;
    const char* xml;
  } cases[] = {
      {RunCharacter::kTab, "<x:tab/>"},
      {RunCharacter::kLineBreak, "<x:br/>"},
      {RunCharacter::kPageBreak, "<x:br x:type=\"page\"/>"},
      {RunCharacter::kColumnBreak, "<x:br x:type=\"column\"/>"},
      {RunCharacter::kNoBreakHyphen, "<x:noBreakHyphen/>"},
      {RunCharacter::kSoftHyphen, "<x:softHyphen/>"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc = ParseXml("<x:r xmlns:x=\"" W "\"/>");
    Names names = Names::Of(doc);
    EXPECT_EQ(SerializeNode(AppendRunCharacter(names, doc.first_child(), c.character)), c.xml);
  }
}

TEST(WmlRun, RunContainersAndPropertiesElements) {
  pugi::xml_document doc = ParseXml("<w:p xmlns:w=\"" W
                                    "\" xmlns:o=\"urn:other\"><w:pPr/><w:hyperlink/><w:ins/>"
                                    "<w:fldSimple/><w:del/><w:sdt/><o:hyperlink/><w:r><w:rPr/></w:r></w:p>");
  const Names names = Names::Of(doc);
  std::string containers, properties;
  for (pugi::xml_node n : doc.first_child().children()) {
    if (IsRunContainer(names, n)) containers += std::string(n.name()) + " ";
    if (IsPropertiesElement(n)) properties += std::string(n.name()) + " ";
  }
  EXPECT_EQ(containers, "w:hyperlink w:ins w:fldSimple ");
  EXPECT_EQ(properties, "w:pPr ");
  EXPECT_TRUE(IsRun(names, doc.first_child().last_child()));
  EXPECT_TRUE(IsPropertiesElement(doc.first_child().last_child().first_child()));
}

TEST(WmlMarkupCompatibility, IgnorableReadAndWritten) {
  pugi::xml_document doc = ParseXml("<w:document xmlns:w=\"" W "\"/>");
  Names names = Names::Of(doc);
  EXPECT_FALSE(IgnorableAttribute(names, doc.document_element()));
  SetIgnorable(names, doc.document_element(), "w14 wp14");
  EXPECT_STREQ(IgnorableAttribute(names, doc.document_element()).value(), "w14 wp14");
}

}  // namespace
}  // namespace word::wml
