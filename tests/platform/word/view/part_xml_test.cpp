#include "platform/word/view/internal/part_xml.h"

#include <gtest/gtest.h>

#include "fixture_document.h"
#include "platform/word/package/part_types.h"
#include "platform/word/wml/xml.h"

namespace word::view {
namespace {

TEST(ParseXmlPartTest, RefusesDocumentTypeDeclarationsAndMalformedXml) {
  const std::string utf16_doctype = [] {
    std::string ascii = "<!DOCTYPE x [<!ENTITY e \"boom\">]><x>&e;</x>";
    std::string bytes = "\xFF\xFE";  // little-endian UTF-16: a byte search for "<!DOCTYPE" misses it
    for (char c : ascii) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  }();
  const std::string refused[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY lol \"lol\">]><w>&lol;</w>",
      "<!DOCTYPE html SYSTEM \"file:///etc/passwd\"><w/>",
      utf16_doctype,
      "<w:document><w:body></w:document>",
      "",
  };
  for (const std::string& bytes : refused) {
    EXPECT_THROW(wml::ParseXml(bytes, "word/document.xml"), wml::XmlError) << bytes;
  }
}

TEST(ParseXmlPartTest, KeepsWhitespaceOnlyText) {
  pugi::xml_document xml = wml::ParseXml("<w:t xml:space=\"preserve\"> </w:t>", "p");
  EXPECT_STREQ(xml.document_element().text().get(), " ");
}

TEST(ReadRelationshipsTest, FindsTheMainPartAndItsStyles) {
  testing::FixtureDocument document("<w:p/>", "<w:docDefaults/>");
  auto package = ReadRelationships(document, "");
  EXPECT_EQ(FindRelated(package, "officeDocument"), "word/document.xml");
  auto main = ReadRelationships(document, "word/document.xml");
  EXPECT_EQ(FindRelated(main, "styles"), "word/styles.xml");
  EXPECT_EQ(FindRelated(main, "numbering"), std::nullopt);
  // "stylesWithEffects" must not pass for "styles".
  EXPECT_EQ(FindRelated(main, "Effects"), std::nullopt);
}

// The window reads targets through the package's resolver: a backslashed, escaped target is the
// part it names, and an external or foreign one names none.
TEST(ReadRelationshipsTest, TargetsResolveAsThePackageResolvesThem) {
  testing::FixtureDocument document("<w:p/>", "<w:docDefaults/>");
  document.parts["word/_rels/document.xml.rels"] =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/styles\" "
      "Target=\"media\\..\\%73tyles.xml#top\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering\" "
      "Target=\"numbering.xml\" TargetMode=\"External\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
      "Target=\"http://example.org/theme1.xml\"/></Relationships>";
  auto main = ReadRelationships(document, "word/document.xml");
  EXPECT_EQ(FindRelated(main, package::kStylesKind), "word/styles.xml");
  EXPECT_EQ(FindRelated(main, package::kNumberingKind), std::nullopt);
  EXPECT_EQ(FindRelated(main, package::kThemeKind), std::nullopt);
}

}  // namespace
}  // namespace word::view
