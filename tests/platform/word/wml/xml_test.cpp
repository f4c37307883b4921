/*
 * Checks that ParseXml followed by SerializeXml gives back the same text character for character,
 * and that ParseXml throws an XmlError for a document type, mismatched tags or empty input, with
 * the part's name in the message.
 */
#include "platform/word/wml/xml.h"

#include <gtest/gtest.h>

namespace word::wml {
namespace {

TEST(WmlXml, RoundTripKeepsDeclarationWhitespaceAndComments) {
  // The lone space in the first w:t is text and must not be dropped as layout.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<w:document xmlns:w=\"x\"><!-- note --><w:body>\n  <w:p><w:r><w:t xml:space=\"preserve\"> </w:t>"
      "</w:r><w:r><w:t xml:space=\"preserve\">  a  b </w:t></w:r></w:p><?pi x?></w:body></w:document>";
  EXPECT_EQ(SerializeXml(ParseXml(xml)), xml);
}

TEST(WmlXml, RefusesDocumentTypeAndMalformedXml) {
  const char* hostile[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]><d>&a;</d>",
      "<!DOCTYPE d SYSTEM \"file:///etc/passwd\"><d/>",
      "<d><e></d>",
      "",
  };
  for (const char* xml : hostile) {
    EXPECT_THROW(ParseXml(xml, "word/document.xml"), XmlError) << xml;
  }
}

TEST(WmlXml, ErrorNamesThePart) {
  try {
    ParseXml("<a>", "word/document.xml");
    FAIL();
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("word/document.xml"), std::string::npos);
  }
}

}  // namespace
}  // namespace word::wml
