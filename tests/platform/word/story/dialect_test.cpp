// Edits in documents that spell WordprocessingML their own way: what the story adds is written
// in the document's prefixes and namespaces, so it reads back (here, and in any
// namespace-aware reader) as the text that was set.
#include <gtest/gtest.h>

#include <string>

#include "platform/word/story/story.h"
#include "platform/word/wml/xml.h"

namespace word::story {
namespace {

#define W "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
#define WS "http://purl.oclc.org/ooxml/wordprocessingml/main"

struct Case {
  const char* name;
  const char* xml;
  const char* written;   // what a new paragraph's run looks like
  const char* declared;  // a declaration the edit had to add, "" for none
  const char* never;     // text the saved XML must not hold
};

const Case kCases[] = {
    {"w prefix", "<w:document xmlns:w=\"" W "\"><w:body><w:p><w:r><w:t>old</w:t></w:r></w:p></w:body></w:document>",
     "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>", "", WS},
    {"other prefix",
     "<ns0:document xmlns:ns0=\"" W "\"><ns0:body><ns0:p><ns0:r><ns0:t>old</ns0:t></ns0:r></ns0:p></ns0:body>"
     "</ns0:document>",
     "<ns0:r><ns0:t>a</ns0:t><ns0:tab/><ns0:t>b</ns0:t></ns0:r>", "", "<w:"},
    {"Strict default namespace", "<document xmlns=\"" WS "\"><body><p><r><t>old</t></r></p></body></document>",
     "<r><t>a</t><tab/><t>b</t></r>", "xmlns:w=\"" WS "\"", W},
    {"prefix redeclared inside the body",
     "<w:document xmlns:w=\"" W "\"><w:body xmlns:x=\"" W "\"><x:p><x:r><x:t>old</x:t></x:r></x:p></w:body>"
     "</w:document>",
     "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>", "", WS},
    {"w bound to another namespace, main under z",
     "<z:document xmlns:z=\"" W "\" xmlns:w=\"urn:other\"><z:body><z:p><z:r><z:t>old</z:t></z:r></z:p></z:body>"
     "</z:document>",
     "<z:r><z:t>a</z:t><z:tab/><z:t>b</z:t></z:r>", "", "<w:"},
};

TEST(StoryDialects, EditsAreWrittenInTheDocumentsOwnNames) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Story story = Story::FromXml(c.xml);
    ASSERT_EQ(story.StreamText(), u"old\r");
    // A paragraph split, a tab and a page break: new paragraphs, runs, text and attributes.
    story.SetText({0, 3}, u"a\tb\rc\fd");
    ASSERT_EQ(story.StreamText(), u"a\tb\rc\fd\r");
    const std::string xml = story.ToXml();
    EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
    if (*c.declared) {
      EXPECT_NE(xml.find(c.declared), std::string::npos) << xml;
    }
    EXPECT_EQ(xml.find(c.never), std::string::npos) << xml;
    // Read again from the bytes: the same text, the page break a page break.
    Story again = Story::FromXml(xml);
    EXPECT_EQ(again.StreamText(), u"a\tb\rc\fd\r");
    EXPECT_EQ(again.KindAt(5), MarkKind::kPageBreak);
  }
}

TEST(StoryDialects, APasteBetweenDialectsSpeaksTheDestinations) {
  const Story source = Story::FromXml("<document xmlns=\"" W "\" xmlns:w=\"" W
                                      "\"><body><p><r><t>из</t><br w:type=\"page\"/></r></p>"
                                      "<p><r><t>конец</t></r></p></body></document>");
  Story dest = Story::FromXml("<q:document xmlns:q=\"" WS
                              "\"><q:body><q:p><q:r><q:t>[]</q:t></q:r></q:p></q:body></q:document>");
  dest.InsertFragment(1, source.Extract(source.WholeStory()));
  EXPECT_EQ(dest.StreamText(), u"[из\f\rконец\r]\r");
  const std::string xml = dest.ToXml();
  EXPECT_EQ(xml.find(W), std::string::npos) << xml;
  EXPECT_NE(xml.find("<q:br q:type=\"page\"/>"), std::string::npos) << xml;
  EXPECT_EQ(Story::FromXml(xml).StreamText(), dest.StreamText());
}

}  // namespace
}  // namespace word::story
