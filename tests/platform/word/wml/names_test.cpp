#include "platform/word/wml/names.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/word/package/limits.h"
#include "platform/word/wml/story_text.h"
#include "platform/word/wml/walk.h"
#include "platform/word/wml/xml.h"

namespace word::wml {
namespace {

#define W "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
#define WS "http://purl.oclc.org/ooxml/wordprocessingml/main"
#define WP "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"

struct Dialect {
  const char* name;
  const char* xml;
};

// One story (text, a tab, a page break, a field whose code is hidden, a table cell, a
// section break) written in every way a producer may spell its names.
const Dialect kDialects[] = {
    {"w prefix", "<w:document xmlns:w=\"" W "\"><w:body><w:p><w:r><w:t>ab</w:t><w:tab/><w:br w:type=\"page\"/></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>X</w:instrText></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>c</w:t></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
                 "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
                 "<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/></w:body></w:document>"},
    {"other prefix",
     "<ns0:document xmlns:ns0=\"" W "\"><ns0:body><ns0:p><ns0:r><ns0:t>ab</ns0:t><ns0:tab/>"
     "<ns0:br ns0:type=\"page\"/></ns0:r><ns0:r><ns0:fldChar ns0:fldCharType=\"begin\"/></ns0:r>"
     "<ns0:r><ns0:instrText>X</ns0:instrText></ns0:r><ns0:r><ns0:fldChar ns0:fldCharType=\"separate\"/></ns0:r>"
     "<ns0:r><ns0:t>c</ns0:t></ns0:r><ns0:r><ns0:fldChar ns0:fldCharType=\"end\"/></ns0:r></ns0:p>"
     "<ns0:tbl><ns0:tr><ns0:tc><ns0:p><ns0:r><ns0:t>d</ns0:t></ns0:r></ns0:p></ns0:tc></ns0:tr></ns0:tbl>"
     "<ns0:p><ns0:pPr><ns0:sectPr/></ns0:pPr></ns0:p><ns0:p/></ns0:body></ns0:document>"},
    {"default namespace",
     "<document xmlns=\"" W "\" xmlns:w=\"" W "\"><body><p><r><t>ab</t><tab/><br w:type=\"page\"/></r>"
     "<r><fldChar w:fldCharType=\"begin\"/></r><r><instrText>X</instrText></r>"
     "<r><fldChar w:fldCharType=\"separate\"/></r><r><t>c</t></r><r><fldChar w:fldCharType=\"end\"/></r></p>"
     "<tbl><tr><tc><p><r><t>d</t></r></p></tc></tr></tbl><p><pPr><sectPr/></pPr></p><p/></body></document>"},
    {"prefix redeclared inside the body",
     "<w:document xmlns:w=\"" W "\"><w:body xmlns:x=\"" W "\"><x:p><x:r><x:t>ab</x:t><x:tab/>"
     "<x:br x:type=\"page\"/></x:r><w:r><w:fldChar x:fldCharType=\"begin\"/></w:r><x:r><x:instrText>X</x:instrText></x:r>"
     "<x:r><x:fldChar w:fldCharType=\"separate\"/></x:r><y:r xmlns:y=\"" W "\"><y:t>c</y:t></y:r>"
     "<x:r><x:fldChar x:fldCharType=\"end\"/></x:r></x:p>"
     "<x:tbl><x:tr><x:tc><x:p><x:r><x:t>d</x:t></x:r></x:p></x:tc></x:tr></x:tbl>"
     "<x:p><x:pPr><x:sectPr/></x:pPr></x:p><x:p/></w:body></w:document>"},
    {"Strict", "<w:document xmlns:w=\"" WS "\"><w:body><w:p><w:r><w:t>ab</w:t><w:tab/><w:br w:type=\"page\"/></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>X</w:instrText></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>c</w:t></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
               "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
               "<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/></w:body></w:document>"},
    {"w rebound to another namespace inside, main under z",
     "<w:document xmlns:w=\"" W "\"><w:body><z:p xmlns:z=\"" W "\" xmlns:w=\"urn:other\"><z:r><z:t>ab</z:t>"
     "<w:t>hidden</w:t><z:tab/><z:br z:type=\"page\"/></z:r><z:r><z:fldChar z:fldCharType=\"begin\"/></z:r>"
     "<z:r><z:instrText>X</z:instrText></z:r><z:r><z:fldChar z:fldCharType=\"separate\"/></z:r>"
     "<z:r><z:t>c</z:t></z:r><z:r><z:fldChar z:fldCharType=\"end\"/></z:r></z:p>"
     "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
     "<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/></w:body></w:document>"},
};

// The outline lists the same units, in the same order, as the full reading.
TEST(WmlNames, TheOutlineListsTheUnitsTheReadingYields) {
  for (const Dialect& d : kDialects) {
    const pugi::xml_document doc = ParseXml(d.xml);
    const Names names = Names::Of(doc);
    const pugi::xml_node body = names.Child(doc.document_element(), "body");
    const StoryText story = ReadStory(names, body);
    const std::vector<Unit> outline = ReadBlockOutline(names, body);
    ASSERT_EQ(outline.size(), story.units.size()) << d.name;
    for (size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(outline[i].node, story.units[i].node) << d.name << " " << i;
      EXPECT_EQ(outline[i].kind, story.units[i].kind) << d.name << " " << i;
    }
  }
}

TEST(WmlNames, EveryDialectReadsAsTheSameStory) {
  for (const Dialect& d : kDialects) {
    for (bool with_bytes : {false, true}) {
      const pugi::xml_document doc = ParseXml(d.xml);
      const Names names = Names::Of(doc, with_bytes ? std::string_view(d.xml) : std::string_view());
      const pugi::xml_node root = doc.document_element();
      ASSERT_TRUE(names.Is(root, "document")) << d.name;
      const StoryText story = ReadStory(names, names.Child(root, "body"));
      EXPECT_EQ(story.text,
                u"ab\t\fc\r"
                u"d\r\a\a"
                u"\f\r")
          << d.name;
      ASSERT_EQ(story.units.size(), 6u) << d.name;
      EXPECT_EQ(story.units[1].start, 6) << d.name;
      EXPECT_EQ(story.units[4].Mark().kind, MarkKind::kSectionMark) << d.name;
      EXPECT_EQ(story.units[story.UnitAt(8)].kind, UnitKind::kCell) << d.name;
      EXPECT_EQ(names.Strict(), std::string_view(d.name) == "Strict") << d.name;
    }
  }
}

TEST(WmlNames, ALookalikeNamespaceIsNotWordprocessingMl) {
  const pugi::xml_document doc =
      ParseXml("<w:document xmlns:w=\"urn:w\"><w:body><w:p><w:r><w:t>a</w:t></w:r></w:p></w:body></w:document>");
  const Names names = Names::Of(doc);
  EXPECT_FALSE(names.Is(doc.document_element(), "document"));
  EXPECT_EQ(names.NamespaceOf(doc.document_element()), Ns::kOther);
}

TEST(WmlNames, ADeclarationOfNoQualifiedPrefixDeclaresNothing) {
  // "xmlns:w:" would let "w::p" pass for a paragraph.
  pugi::xml_document doc = ParseXml("<w:document xmlns:w:=\"" W "\" xmlns:w=\"urn:x\"><w::p/></w:document>");
  Names names = Names::Of(doc);
  EXPECT_FALSE(names.Is(doc.document_element().first_child(), "p"));
  EXPECT_EQ(names.ElementName("p"), "w1:p");
}

TEST(WmlNames, UnprefixedAttributesAreInNoNamespace) {
  const pugi::xml_document doc = ParseXml("<document xmlns=\"" W "\"><br type=\"page\"/></document>");
  const Names names = Names::Of(doc);
  const pugi::xml_node br = doc.document_element().first_child();
  EXPECT_TRUE(names.Is(br, "br"));
  EXPECT_FALSE(names.Attribute(br, "type"));
  EXPECT_EQ(names.NamespaceOf(br.first_attribute(), br), Ns::kNone);
}

TEST(WmlNames, NewNamesUseTheDocumentsOwnPrefixes) {
  struct Case {
    const char* xml;
    const char* element;    // a new paragraph's name
    const char* attribute;  // a new w:type
    const char* declared;   // the declaration added to the root, "" for none
  } cases[] = {
      {"<w:document xmlns:w=\"" W "\"/>", "w:p", "w:type", ""},
      {"<ns0:document xmlns:ns0=\"" W "\"/>", "ns0:p", "ns0:type", ""},
      {"<document xmlns=\"" W "\" xmlns:q=\"" W "\"/>", "p", "q:type", ""},
      // Attributes need a prefix: one is declared, the usual one when it is free...
      {"<document xmlns=\"" W "\"/>", "p", "w:type", "xmlns:w=\"" W "\""},
      // ... and another when the document uses it for something else.
      {"<document xmlns=\"" W "\" xmlns:w=\"urn:x\"/>", "p", "w1:type", "xmlns:w1=\"" W "\""},
      // A Strict document gets the Strict namespace.
      {"<document xmlns=\"" WS "\"/>", "p", "w:type", "xmlns:w=\"" WS "\""},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc = ParseXml(c.xml);
    Names names = Names::Of(doc);
    pugi::xml_node p = names.AppendChild(doc.document_element(), "p");
    EXPECT_STREQ(p.name(), c.element) << c.xml;
    names.SetAttribute(names.AppendChild(p, "br"), "type", "page");
    EXPECT_EQ(names.AttributeName("type"), c.attribute) << c.xml;
    const std::string out = SerializeNode(doc);
    if (*c.declared) {
      EXPECT_NE(out.find(c.declared), std::string::npos) << out;
    }
    // What was written reads back as WordprocessingML.
    const pugi::xml_document again = ParseXml(out);
    const Names reread = Names::Of(again);
    const pugi::xml_node br = again.document_element().last_child().first_child();
    EXPECT_STREQ(reread.Value(br, "type"), "page") << out;
  }
}

TEST(WmlNames, ScopedPartsWriteWhereThePrefixMeansTheMainNamespace) {
  pugi::xml_document doc = ParseXml("<w:document xmlns:w=\"" W "\"><w:body><x:p xmlns:x=\"" W
                                    "\" xmlns:w=\"urn:o\"/></w:body></w:document>");
  Names names = Names::Of(doc);
  ASSERT_TRUE(names.Scoped());
  pugi::xml_node p = doc.document_element().first_child().first_child();
  pugi::xml_node r = names.AppendChild(p, "r");
  EXPECT_TRUE(names.Is(r, "r")) << r.name();
  EXPECT_NE(std::string_view(r.name()), "w:r");
}

TEST(WmlNames, AdoptedMarkupTakesTheDestinationsPrefixes) {
  const pugi::xml_document source = ParseXml("<w:document xmlns:w=\"" W "\" xmlns:wp=\"" WP
                                             "\"><w:body><w:p><w:r><w:br w:type=\"page\"/>"
                                             "<w:drawing><wp:inline/></w:drawing></w:r></w:p></w:body></w:document>");
  pugi::xml_document dest = ParseXml("<document xmlns=\"" WS "\"><body/></document>");
  const Names from = Names::Of(source);
  Names to = Names::Of(dest);
  pugi::xml_node body = dest.document_element().first_child();
  pugi::xml_node copy = body.append_copy(source.document_element().first_child().first_child());
  AdoptNames(from, to, copy);
  EXPECT_EQ(SerializeNode(copy), "<p><r><br w:type=\"page\"/><drawing><wp:inline/></drawing></r></p>");
  const std::string out = SerializeNode(dest);
  EXPECT_NE(out.find("xmlns:w=\"" WS "\""), std::string::npos) << out;
  EXPECT_NE(out.find("xmlns:wp=\"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing\""), std::string::npos)
      << out;
}

TEST(WmlNames, ANameWithTwoColonsStaysMeaningless) {
  // "w:w:fldChar" is no qualified name: renamed to "w:fldChar" it would open a field and
  // hide everything after it.
  const pugi::xml_document source = ParseXml("<w:document xmlns:w=\"" W
                                             "\"><w:body><w:p><w:r><w:w:fldChar "
                                             "w:fldCharType=\"begin\"/><w:t>a</w:t></w:r></w:p></w:body></w:document>");
  pugi::xml_document dest = ParseXml("<document xmlns=\"" W "\"><body/></document>");
  const Names from = Names::Of(source);
  Names to = Names::Of(dest);
  pugi::xml_node copy = dest.document_element().first_child().append_copy(source.document_element().first_child());
  AdoptNames(from, to, copy);
  const pugi::xml_document again = ParseXml(SerializeNode(dest));
  const Names reread = Names::Of(again);
  EXPECT_EQ(ReadStory(reread, reread.Child(again.document_element(), "body").first_child()).text, u"a\r");
}

TEST(WmlNames, DeepNestingIsReadWithoutRecursion) {
  std::string xml = "<w:document xmlns:w=\"" W "\">";
  for (int i = 0; i < 200000; ++i) xml += "<a xmlns:q=\"urn:q\">";
  for (int i = 0; i < 200000; ++i) xml += "</a>";
  xml += "</w:document>";
  // More declarations than a document may hold, so that the table's own walk meets them all.
  const pugi::xml_document doc =
      ParseXml(xml, "word/document.xml", package::Limits{.max_namespace_declarations = 200001});
  EXPECT_TRUE(Names::Of(doc, xml).Is(doc.document_element(), "document"));
}

// Parts that declare namespaces in bulk still read as the same story: every name is resolved
// through the one map (or, where a prefix means two things, the declarations in scope).
TEST(WmlNames, ManyDeclarationsResolveAsFewDo) {
  constexpr int kMany = 20000;
  const auto repeat = [](int count, const std::function<std::string(int)>& piece) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece(i);
    return out;
  };
  const auto paragraph = [](const std::string& p) {
    return "<" + p + ":p><" + p + ":r><" + p + ":t>x</" + p + ":t></" + p + ":r></" + p + ":p>";
  };
  struct Case {
    const char* name;
    std::string xml;
    bool scoped;
  } cases[] = {
      {"distinct inner prefixes",
       "<w:document xmlns:w=\"" W "\"><w:body>" +
           repeat(kMany,
                  [&](int i) {
                    const std::string p = "p" + std::to_string(i);
                    return "<" + p + ":p xmlns:" + p + "=\"" W "\"><" + p + ":r><" + p + ":t>x</" + p + ":t></" + p +
                           ":r></" + p + ":p>";
                  }) +
           "</w:body></w:document>",
       false},
      {"redundant root prefixes",
       "<w:document xmlns:w=\"" W "\"" +
           repeat(kMany, [](int i) { return " xmlns:p" + std::to_string(i) + "=\"" W "\""; }) + "><w:body>" +
           repeat(kMany, [&](int i) { return paragraph("p" + std::to_string(i)); }) + "</w:body></w:document>",
       false},
      {"other namespaces on the root, w rebound inside",
       "<w:document xmlns:w=\"" W "\"" +
           repeat(kMany, [](int i) { return " xmlns:o" + std::to_string(i) + "=\"urn:o\""; }) + "><w:body>" +
           repeat(kMany,
                  [&](int i) {
                    return i % 2 ? paragraph("w")
                                 : "<z:p xmlns:z=\"" W
                                   "\" xmlns:w=\"urn:o\"><z:r><w:t>hidden</w:t>"
                                   "<z:t>x</z:t></z:r></z:p>";
                  }) +
           "</w:body></w:document>",
       true},
      {"w rebound deep inside",
       "<w:document xmlns:w=\"" W "\"><w:body>" +
           repeat(kMany, [](int) { return std::string("<w:sdt><w:sdtContent>"); }) + paragraph("w") +
           "<o:x xmlns:o=\"" W "\" xmlns:w=\"urn:o\"><w:p><w:r><w:t>hidden</w:t></w:r></w:p>" + paragraph("o") +
           "</o:x>" + repeat(kMany, [](int) { return std::string("</w:sdtContent></w:sdt>"); }) +
           "</w:body></w:document>",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pugi::xml_document doc = ParseXml(c.xml);
    const Names names = Names::Of(doc, c.xml);
    EXPECT_EQ(names.Scoped(), c.scoped);
    // Each paragraph holds one w:t "x"; the "hidden" ones are in another namespace.
    int paragraphs = 0, texts = 0, hidden = 0;
    ForEachElement(doc.document_element(), [&](const pugi::xml_node& n) {
      paragraphs += names.Is(n, "p");
      if (names.Is(n, "t")) (std::string_view(n.child_value()) == "x" ? texts : hidden) += 1;
    });
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(texts, paragraphs);
    EXPECT_GE(texts, 2);
  }
}

TEST(WmlNames, AScopedPartResolvesNewElementsAndNewRootPrefixes) {
  pugi::xml_document doc =
      ParseXml("<document xmlns=\"" W "\"><body><x:p xmlns:x=\"" W "\" xmlns=\"urn:o\"><x:r/></x:p></body></document>");
  Names names = Names::Of(doc);
  ASSERT_TRUE(names.Scoped());
  const pugi::xml_node p = doc.document_element().first_child().first_child();
  // An element added after reading resolves through the declarations above it.
  pugi::xml_node added = p.first_child().append_child("t");
  EXPECT_EQ(names.NamespaceOf(added), Ns::kOther);
  pugi::xml_node prefixed = p.first_child().append_child("x:t");
  EXPECT_TRUE(names.Is(prefixed, "t"));
  // A prefix declared on the root now is seen from inside.
  const std::string attribute = names.AttributeName("type", Ns::kMain, added);
  pugi::xml_node br = p.first_child().append_child("x:br");
  br.append_attribute(attribute.c_str()).set_value("page");
  EXPECT_STREQ(names.Value(br, "type"), "page") << attribute;
}

}  // namespace
}  // namespace word::wml
