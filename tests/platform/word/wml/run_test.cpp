#include "platform/word/wml/run.h"

#include <gtest/gtest.h>

#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/xml.h"

namespace word::wml {
namespace {

#define W "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

TEST(WmlRun, PreserveOnlyWhereAReaderCouldTrim) {
  struct Case {
    std::u16string text;
    bool preserve;
  } cases[] = {
      {u"abc", false}, {u"a b", false}, {u" a", true}, {u"a ", true}, {u"a  b", true}, {u"", false}, {u"\tx", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NeedsPreserve(c.text), c.preserve);
}

TEST(WmlRun, SetTextWritesUtf8AndTheSpaceAttribute) {
  pugi::xml_document doc = ParseXml("<w:r xmlns:w=\"" W "\"><w:t xml:space=\"preserve\"> old</w:t></w:r>");
  pugi::xml_node t = doc.first_child().child("w:t");
  SetText(t, u"Ёлка");
  EXPECT_EQ(SerializeNode(t), "<w:t>Ёлка</w:t>");
  SetText(t, u"год ");
  EXPECT_EQ(SerializeNode(t), "<w:t xml:space=\"preserve\">год </w:t>");
  EXPECT_EQ(GetText(t), u"год ");
}

TEST(WmlRun, InsertRunCopiesPropertiesButNotRevisionMarks) {
  pugi::xml_document doc = ParseXml("<w:p xmlns:w=\"" W
                                    "\"><w:r><w:rPr><w:b/><w:ins w:id=\"1\"/><w:sz w:val=\"28\"/></w:rPr>"
                                    "<w:t>a</w:t></w:r></w:p>");
  Names names = Names::Of(doc);
  pugi::xml_node p = doc.first_child();
  pugi::xml_node run = InsertRun(names, p, p.first_child(), RunProperties(names, p.first_child()));
  AppendText(names, run, u"b");
  EXPECT_EQ(SerializeNode(run), "<w:r><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr><w:t>b</w:t></w:r>");
}

TEST(WmlRun, EmptyRunHasNothingButPropertiesOrEmptyText) {
  pugi::xml_document doc = ParseXml("<w:p xmlns:w=\"" W
                                    "\"><w:r><w:rPr/></w:r><w:r><w:t/></w:r><w:r><w:tab/></w:r>"
                                    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  std::vector<bool> empty;
  const Names names = Names::Of(doc);
  for (pugi::xml_node r : doc.first_child().children("w:r")) empty.push_back(IsEmptyRun(names, r));
  EXPECT_EQ(empty, (std::vector<bool>{true, true, false, false}));
}

TEST(WmlParagraph, NewParagraphCopiesPropertiesButNotTheSectionBreak) {
  pugi::xml_document doc = ParseXml("<w:body xmlns:w=\"" W
                                    "\"><w:p w:rsidR=\"1\"><w:pPr><w:pStyle w:val=\"H\"/><w:sectPr/>"
                                    "<w:rPr><w:ins w:id=\"2\"/><w:b/></w:rPr></w:pPr></w:p></w:body>");
  Names names = Names::Of(doc);
  pugi::xml_node p = doc.first_child().first_child();
  pugi::xml_node fresh = InsertParagraphBefore(names, p);
  EXPECT_EQ(SerializeNode(fresh), "<w:p><w:pPr><w:pStyle w:val=\"H\"/><w:rPr><w:b/></w:rPr></w:pPr></w:p>");
  EXPECT_TRUE(EndsSection(names, p));
  EXPECT_FALSE(EndsSection(names, fresh));
}

}  // namespace
}  // namespace word::wml
