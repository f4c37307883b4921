// The core and application properties a new document carries, and the
// modified date a save sets.
#include "platform/word/package/document_properties.h"

#include <gtest/gtest.h>

#include "platform/word/package/relationships.h"
#include "platform/word/package/xml.h"

namespace word::package {
namespace {

using namespace std::chrono;

sys_seconds At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days(year(y) / month(m) / day(d)) + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(DocumentProperties, W3cdtfIsUtcToTheSecond) {
  struct Case {
    system_clock::time_point moment;
    const char* text;
  };
  const Case cases[] = {
      {system_clock::time_point{}, "1970-01-01T00:00:00Z"},
      {At(2027, 1, 3, 6, 20, 5), "2027-01-03T06:20:05Z"},
      {At(2024, 2, 29, 23, 59, 59) + milliseconds(999), "2024-02-29T23:59:59Z"},  // a fraction is dropped
  };
  for (const Case& c : cases) EXPECT_EQ(W3cdtf(c.moment), c.text);
}

std::string TextOf(const Package& package, const char* path) {
  const pugi::xml_document document = ParseXml(package.Get("docProps/core.xml"));
  return document.select_node(path).node().text().get();
}

TEST(DocumentProperties, ANewDocumentHasBothPartsWithTheirRelationshipsAndTypes) {
  Package package;
  package.Set("word/document.xml", "<w:document xmlns:w=\"w\"/>");
  AddDocumentProperties(package, At(2027, 1, 3, 6, 20, 5));
  EXPECT_EQ(package.ContentType("docProps/core.xml"), "application/vnd.openxmlformats-package.core-properties+xml");
  EXPECT_EQ(package.ContentType("docProps/app.xml"),
            "application/vnd.openxmlformats-officedocument.extended-properties+xml");
  std::vector<std::string> types;
  for (const Relationship& r : package.Relationships("")) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<std::string>{std::string(kCorePropertiesType), std::string(kExtendedPropertiesType)}));
  EXPECT_EQ(CorePropertiesPartName(package), "docProps/core.xml");
  EXPECT_EQ(TextOf(package, "//*[local-name()='created']"), "2027-01-03T06:20:05Z");
  EXPECT_EQ(TextOf(package, "//*[local-name()='modified']"), "2027-01-03T06:20:05Z");
  const pugi::xml_document core = ParseXml(package.Get("docProps/core.xml"));
  EXPECT_STREQ(core.select_node("//*[local-name()='created']").node().attribute("xsi:type").value(), "dcterms:W3CDTF");
  CheckXmlSafe(package.Get("docProps/app.xml"));
}

TEST(DocumentProperties, SavingSetsTheModifiedDateWhateverThePrefixes) {
  struct Case {
    const char* what;
    const char* core;
    const char* modified_path;  // where the new date must be
  };
  const Case cases[] = {
      {"Word's own prefixes",
       R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dcterms:created xsi:type="dcterms:W3CDTF">2001-01-01T00:00:00Z</dcterms:created><dcterms:modified xsi:type="dcterms:W3CDTF">2001-01-01T00:00:00Z</dcterms:modified></cp:coreProperties>)",
       "//*[name()='dcterms:modified']"},
      {"another prefix for the terms",
       R"(<c:coreProperties xmlns:c="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"><t:created xmlns:t="http://purl.org/dc/terms/">2001-01-01T00:00:00Z</t:created><t:modified xmlns:t="http://purl.org/dc/terms/">2001-01-01T00:00:00Z</t:modified></c:coreProperties>)",
       "//*[name()='t:modified']"},
      {"no modified date yet",
       R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"><dcterms:created xmlns:dcterms="http://purl.org/dc/terms/">2001-01-01T00:00:00Z</dcterms:created></cp:coreProperties>)",
       "//*[name()='dcterms:modified'][@xsi:type='dcterms:W3CDTF']"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Package package;
    package.Set("props/core.xml", c.core);
    package.AddRelationship("", kCorePropertiesType, "props/core.xml");
    StampModified(package, At(2027, 1, 3, 7, 0, 0));
    const pugi::xml_document core = ParseXml(package.Get("props/core.xml"));
    EXPECT_STREQ(core.select_node(c.modified_path).node().text().get(), "2027-01-03T07:00:00Z");
    EXPECT_STREQ(core.select_node("//*[local-name()='created']").node().text().get(), "2001-01-01T00:00:00Z");
  }
  // A package without core properties is left alone.
  Package bare;
  bare.Set("word/document.xml", "<w:document xmlns:w=\"w\"/>");
  StampModified(bare, At(2027, 1, 3, 7, 0, 0));
  EXPECT_EQ(bare.Names(), std::vector<std::string>{"word/document.xml"});
}

}  // namespace
}  // namespace word::package
