// Reading a sound document, the part, content type and relationship operations, and the
// round trip that must leave unedited parts byte for byte as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"
#include "tests/platform/word/package/fixtures.h"

namespace word::package {
namespace {

using testing::Entries;
using testing::MakeZip;
using testing::MinimalDocument;
using testing::ScratchFolder;
using testing::With;

constexpr std::string_view kStylesType = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr std::string_view kMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

Package Minimal() { return Package::ReadBytes(MakeZip(MinimalDocument())); }

std::vector<std::string> NamesOf(const Entries& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.first);
  return names;
}

TEST(PackageRead, ByContentWhateverTheExtensionInCyrillicFolders) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("Документы/Шаблоны Ёлки/template1.doc", MakeZip(MinimalDocument()));
  const auto before = std::filesystem::last_write_time(path);
  const std::string bytes = testing::ReadAll(path);

  const Package package = Package::ReadFile(path);

  EXPECT_EQ(package.Names(), NamesOf(MinimalDocument()));
  EXPECT_EQ(package.MainDocumentPartName(), "word/document.xml");
  for (const auto& [name, part] : MinimalDocument()) EXPECT_EQ(package.Get(name), part) << name;
  EXPECT_EQ(testing::ReadAll(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
  EXPECT_EQ(folder.Listing().size(), 3u);  // the two folders and the file, nothing new
}

TEST(PackageRead, StoredEntriesAndFolderEntriesAreRead) {
  Entries entries = MinimalDocument();
  entries.insert(entries.begin() + 2, {"word/", ""});  // a folder entry is not a part
  const Package package = Package::ReadBytes(MakeZip(entries, /*store=*/true));
  EXPECT_EQ(package.Names(), NamesOf(MinimalDocument()));
}

// Parts nobody parses on opening are kept as they are, even damaged; a DTD in them is still
// refused (see the hostile cases).
TEST(PackageRead, DamagedPartsNobodyParsesAreKeptAsTheyAre) {
  const Package package = Package::ReadBytes(MakeZip(With(MinimalDocument(), "word/styles.xml", "<w:styles>")));
  EXPECT_EQ(package.Get("word/styles.xml"), "<w:styles>");
}

TEST(PackageRead, MainDocumentIsFoundThroughTheRelationshipNotByName) {
  struct Case {
    const char* target;
    const char* type;
  };
  const Case cases[] = {
      {"doc/main.xml",
       "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "officeDocument"},
      {"/doc/main.xml",
       "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "officeDocument"},
      {"./doc/../doc/main.xml", "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"},
  };
  for (const Case& c : cases) {
    Entries entries = MinimalDocument();
    entries = With(entries, "word/document.xml", nullptr);
    entries.emplace_back("doc/main.xml", MinimalDocument()[2].second);
    entries[0].second =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/"
        "vnd.openxmlformats-package.relationships+xml\"/>"
        "<Override PartName=\"/DOC/Main.xml\" ContentType=\"" +
        std::string(kMainType) + "\"/></Types>";
    entries[1].second =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId9\" Type=\"http://example.org/thumbnail\" Target=\"x.png\"/>"
        "<Relationship Id=\"rId1\" Type=\"" +
        std::string(c.type) + "\" Target=\"" + c.target + "\"/></Relationships>";
    const Package package = Package::ReadBytes(MakeZip(entries));
    EXPECT_EQ(package.MainDocumentPartName(), "doc/main.xml") << c.target;
  }
}

TEST(PackageRoundTrip, UneditedPartsComeBackByteForByte) {
  // [Content_Types].xml deliberately not first in the source.
  Entries entries = MinimalDocument();
  std::rotate(entries.begin(), entries.begin() + 1, entries.begin() + 3);
  const Package package = Package::ReadBytes(MakeZip(entries));

  const std::string written = package.WriteBytes();
  EXPECT_EQ(written.compare(30, kContentTypesPartName.size(), kContentTypesPartName), 0)
      << "[Content_Types].xml must be the first entry";
  EXPECT_EQ(written, package.WriteBytes()) << "the same package gives the same bytes";

  const Package again = Package::ReadBytes(written);
  std::vector<std::string> expected_order = {std::string(kContentTypesPartName)};
  for (const auto& [name, bytes] : entries) {
    if (name != kContentTypesPartName) expected_order.push_back(name);
    EXPECT_EQ(again.Get(name), bytes) << name;
  }
  EXPECT_EQ(again.Names(), expected_order);
}

TEST(PackageRoundTrip, EditingOnePartLeavesTheOthersUntouched) {
  Package package = Minimal();
  package.Set("WORD/document.xml", "<w:document/>");
  const Package again = Package::ReadBytes(package.WriteBytes());
  EXPECT_EQ(again.Get("word/document.xml"), "<w:document/>");
  EXPECT_EQ(again.Names(), NamesOf(MinimalDocument()));  // stored name and place kept
  for (const auto& [name, bytes] : MinimalDocument()) {
    if (name != "word/document.xml") {
      EXPECT_EQ(again.Get(name), bytes) << name;
    }
  }
}

TEST(PackageParts, LookupIgnoresCaseAndLeadingSlash) {
  Package package = Minimal();
  EXPECT_TRUE(package.Has("WORD/Document.XML"));
  EXPECT_TRUE(package.Has("/word/document.xml"));
  EXPECT_FALSE(package.Has("word/document.xm"));
  EXPECT_EQ(package.Find("word/nothing.xml"), nullptr);
  EXPECT_EQ(&package.Get("Word/Styles.xml"), package.Find("word/styles.xml"));
  try {
    package.Get("word/nothing.xml");
    FAIL();
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), ErrorReason::kPartMissing);
    EXPECT_EQ(error.part(), "word/nothing.xml");
  }
}

TEST(PackageParts, SetAppendsNewPartsAndRemoveDropsTheirOverride) {
  Package package = Minimal();
  package.Set("/word/header1.xml", "<w:hdr/>");
  EXPECT_EQ(package.Names().back(), "word/header1.xml");
  package.SetContentTypeOverride("word/header1.xml", "application/x-header");
  EXPECT_EQ(package.ContentType("word/header1.xml"), "application/x-header");

  EXPECT_TRUE(package.Remove("Word/Header1.xml"));
  EXPECT_FALSE(package.Has("word/header1.xml"));
  EXPECT_EQ(package.Get(kContentTypesPartName).find("header1"), std::string::npos);
  EXPECT_FALSE(package.Remove("word/header1.xml"));
  EXPECT_EQ(package.Names(), NamesOf(MinimalDocument()));
  // Lookup still works for parts after the removed one's former place.
  EXPECT_TRUE(package.Remove("word/document.xml"));
  EXPECT_EQ(package.Get("word/media/image1.png"), MinimalDocument()[5].second);
}

// Many parts go at once: their Overrides with them, every other part and Override kept, and
// lookups right afterwards.
TEST(PackageParts, RemoveIfDropsManyPartsAndTheirOverridesInOnePass) {
  Package package = Minimal();
  for (int i = 0; i < 50; ++i) {
    const std::string name = "customXml/item" + std::to_string(i) + ".xml";
    package.Set(name, "<item/>");
    package.SetContentTypeOverride(name, "application/x-item");
  }
  const size_t removed = package.RemoveIf(
      [](const std::string& name) { return name.starts_with("customXml/") && name != "customXml/item7.xml"; });
  EXPECT_EQ(removed, 49u);
  EXPECT_TRUE(package.Has("customXml/item7.xml"));
  EXPECT_FALSE(package.Has("customXml/item8.xml"));
  EXPECT_EQ(package.ContentType("customXml/item7.xml"), "application/x-item");
  EXPECT_EQ(package.ContentType("customXml/item8.xml"), "application/xml");  // the Default again
  const std::string& types = package.Get(kContentTypesPartName);
  EXPECT_EQ(types.find("item8"), std::string::npos);
  EXPECT_NE(types.find("/customXml/item7.xml"), std::string::npos);
  EXPECT_EQ(package.ContentType("word/styles.xml"), kStylesType);
  EXPECT_EQ(package.Get("word/media/image1.png"), MinimalDocument()[5].second);
  EXPECT_EQ(package.RemoveIf([](const std::string&) { return false; }), 0u);
  EXPECT_NO_THROW(Package::ReadBytes(package.WriteBytes()));

  // Removing [Content_Types].xml itself leaves no types at all.
  EXPECT_EQ(package.RemoveIf(
                [](const std::string& name) { return name == kContentTypesPartName || name == "customXml/item7.xml"; }),
            2u);
  EXPECT_EQ(package.ContentType("word/styles.xml"), "");
}

// A copy shares the parsed content types until one of them changes its own.
TEST(PackageContentTypes, ACopysEditsAreItsOwn) {
  const Package original = Minimal();
  EXPECT_EQ(original.ContentType("word/styles.xml"), kStylesType);
  Package copy = original;
  copy.SetContentTypeOverride("word/styles.xml", "application/x-copy");
  EXPECT_EQ(copy.ContentType("word/styles.xml"), "application/x-copy");
  EXPECT_EQ(original.ContentType("word/styles.xml"), kStylesType);
  copy.Set(kContentTypesPartName, original.Get(kContentTypesPartName));
  EXPECT_EQ(copy.ContentType("word/styles.xml"), kStylesType);
}

TEST(PackageContentTypes, OverrideThenDefaultByExtension) {
  const Package package = Minimal();
  struct Case {
    const char* part;
    std::string_view type;
  };
  const Case cases[] = {
      {"word/document.xml", kMainType},
      {"/WORD/STYLES.XML", kStylesType},
      {"word/media/image1.png", "image/png"},
      {"word/media/IMAGE2.PNG", "image/png"},
      {"word/_rels/document.xml.rels", kRelationshipsContentType},
      {"docProps/custom.xml", "application/xml"},
      {"word/media/image.emf", ""},
      {"word/noextension", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(package.ContentType(c.part), c.type) << c.part;
}

TEST(PackageContentTypes, AddingAndReplacingKeepsTheRest) {
  Package package = Minimal();
  package.SetContentTypeOverride("word/styles.xml", "application/x-replaced");
  package.SetContentTypeOverride("word/numbering.xml", "application/x-numbering");
  package.SetContentTypeDefault("PNG", "image/x-png");
  package.SetContentTypeDefault("jpeg", "image/jpeg");
  EXPECT_EQ(package.ContentType("word/styles.xml"), "application/x-replaced");
  EXPECT_EQ(package.ContentType("word/numbering.xml"), "application/x-numbering");
  EXPECT_EQ(package.ContentType("word/media/image1.png"), "image/x-png");
  EXPECT_EQ(package.ContentType("word/media/a.jpeg"), "image/jpeg");
  EXPECT_EQ(package.ContentType("word/document.xml"), kMainType);
  const std::string& types = package.Get(kContentTypesPartName);
  EXPECT_LT(types.find("Extension=\"jpeg\""), types.find("<Override")) << types;
  EXPECT_EQ(types.find("/word/styles.xml"), types.rfind("/word/styles.xml")) << "no duplicate";
  // The edited package still reads as a Word document.
  EXPECT_NO_THROW(Package::ReadBytes(package.WriteBytes()));
}

TEST(PackageRelationships, ReadWithModesAndResolvedTargets) {
  const Package package = Minimal();
  const std::vector<Relationship> expected = {
      {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles", "styles.xml",
       TargetMode::kInternal},
      {"rId2", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image", "media/image1.png",
       TargetMode::kInternal},
      {"rId3", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink", "https://example.org/a",
       TargetMode::kExternal},
  };
  const std::vector<Relationship> read = package.Relationships("word/document.xml");
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(package.Has(ResolveTarget("word/document.xml", read[1].target)));
  EXPECT_TRUE(package.Relationships("word/styles.xml").empty());
}

TEST(PackageRelationships, AddGivesAFreshIdAndCreatesTheRelsPart) {
  Package package = Minimal();
  const std::string type = "http://example.org/relationships/header";
  const std::string first = package.AddRelationship("word/document.xml", type, "header1.xml");
  const std::string second = package.AddRelationship("word/document.xml", type, "http://x.org/", TargetMode::kExternal);
  std::vector<Relationship> all = package.Relationships("word/document.xml");
  ASSERT_EQ(all.size(), 5u);
  std::set<std::string> ids;
  for (const Relationship& r : all) ids.insert(r.id);
  EXPECT_EQ(ids.size(), 5u) << "ids are unique";
  EXPECT_EQ(all[3], (Relationship{first, type, "header1.xml", TargetMode::kInternal}));
  EXPECT_EQ(all[4].id, second);
  EXPECT_EQ(all[4].mode, TargetMode::kExternal);

  const std::string id = package.AddRelationship("word/styles.xml", type, "x.xml");
  EXPECT_TRUE(package.Has("word/_rels/styles.xml.rels"));
  EXPECT_EQ(package.Relationships("word/styles.xml"),
            (std::vector<Relationship>{{id, type, "x.xml", TargetMode::kInternal}}));
  EXPECT_EQ(package.ContentType("word/_rels/styles.xml.rels"), kRelationshipsContentType);
}

TEST(PackageRelationships, SetRewritesTheRelsPart) {
  Package package = Minimal();
  const std::vector<Relationship> relationships = {
      {"rId7", "http://example.org/t", "a&b <c>.xml", TargetMode::kInternal},
      {"rId8", "http://example.org/t", "mailto:a@b", TargetMode::kExternal},
  };
  package.SetRelationships("word/document.xml", relationships);
  EXPECT_EQ(package.Relationships("word/document.xml"), relationships);
  package.SetRelationships("", {});
  EXPECT_TRUE(package.Relationships("").empty());
  EXPECT_THROW(package.MainDocumentPartName(), PackageError);
}

TEST(PackageRelationships, NamesOfRelsParts) {
  EXPECT_EQ(RelationshipsPartName(""), "_rels/.rels");
  EXPECT_EQ(RelationshipsPartName("word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(RelationshipsPartName("/word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(RelationshipsPartName("top.xml"), "_rels/top.xml.rels");
}

// Each row: the source part, the Target as written, the part it names ("" where it names none).
TEST(PackageRelationships, ResolvingTargets) {
  struct Case {
    const char* source;
    const char* target;
    const char* part;
  };
  const Case cases[] = {
      // Relative to the source's folder, the package's own relationships to the root.
      {"word/document.xml", "styles.xml", "word/styles.xml"},
      {"word/document.xml", "media/image1.png", "word/media/image1.png"},
      {"", "word/document.xml", "word/document.xml"},
      {"top.xml", "other.xml", "other.xml"},
      {"/word/glossary/document.xml", "../styles.xml", "word/styles.xml"},
      // Dot-segments.
      {"word/document.xml", "./media/./a.png", "word/media/a.png"},
      {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
      {"word/document.xml", "media/x/../a.png", "word/media/a.png"},
      // Above the root a ".." stays at the root, as RFC 3986 removes dot-segments.
      {"word/document.xml", "../../escape.xml", "escape.xml"},
      {"word/document.xml", "../../../etc/passwd", "etc/passwd"},
      {"", "../word/document.xml", "word/document.xml"},
      // Absolute paths start at the root whatever the source.
      {"word/document.xml", "/word/theme/theme1.xml", "word/theme/theme1.xml"},
      {"", "/word/document.xml", "word/document.xml"},
      {"word/document.xml", "//word/numbering.xml", "word/numbering.xml"},
      // Percent-escapes stand for octets; a "%" that starts none stays.
      {"word/document.xml", "media/image%201.png", "word/media/image 1.png"},
      {"word/document.xml", "media/%D0%BA.png", "word/media/к.png"},
      {"word/document.xml", "media/100%.png", "word/media/100%.png"},
      {"word/document.xml", "media/%zz.png", "word/media/%zz.png"},
      {"word/document.xml", "media%2Fa.png", "word/media/a.png"},
      {"word/document.xml", "%2E%2E/x.xml", "x.xml"},
      {"word/document.xml", "media/a%23b.png", "word/media/a#b.png"},
      // Fragments and queries are no part of a part name.
      {"word/document.xml", "media/a.png#frag", "word/media/a.png"},
      {"word/document.xml", "media/a.png?x=1", "word/media/a.png"},
      // Backslashes, as some producers write them, are slashes.
      {"word/document.xml", "media\\image1.png", "word/media/image1.png"},
      {"word/document.xml", "..\\customXml\\item1.xml", "customXml/item1.xml"},
      {"word/document.xml", "media%5Ca.png", "word/media/a.png"},
      // OPC's clean-up: repeated and trailing slashes, trailing dots, segments of three dots.
      {"word/document.xml", "media//a.png", "word/media/a.png"},
      {"word/document.xml", "media/a.png/", "word/media/a.png"},
      {"word/document.xml", "media./a.png.", "word/media/a.png"},
      {"word/document.xml", ".../a.png", "word/a.png"},
      // Names of nothing in the package.
      {"word/document.xml", "", ""},
      {"word/document.xml", "#bookmark", ""},
      {"word/document.xml", "/", ""},
      {"word/document.xml", "..", ""},
      {"word/document.xml", "media/.", ""},
      {"word/document.xml", "http://example.org/a.xml", ""},
      {"word/document.xml", "file:///etc/passwd", ""},
      {"word/document.xml", "C:\\Users\\a.png", ""},
      {"word/document.xml", "mailto:a@b", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveTarget(c.source, c.target), c.part) << c.source << " + " << c.target;
  }
}

TEST(PackageRelationships, AnExternalTargetNamesNoPart) {
  EXPECT_EQ(TargetPart("word/document.xml", {"rId1", "t", "media/a.png", TargetMode::kExternal}), "");
  EXPECT_EQ(TargetPart("word/document.xml", {"rId1", "t", "media/a.png", TargetMode::kInternal}), "word/media/a.png");
}

TEST(PackageRelationships, TypesByKindInEitherDialect) {
  const std::string transitional = RelationshipType(kStylesKind, false);
  const std::string strict = RelationshipType(kStylesKind, true);
  EXPECT_EQ(transitional, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
  EXPECT_EQ(strict, "http://purl.oclc.org/ooxml/officeDocument/relationships/styles");
  EXPECT_EQ(RelationshipKind(strict), "styles");
  EXPECT_TRUE(IsRelationshipType(transitional, kStylesKind));
  EXPECT_TRUE(IsRelationshipType(strict, kStylesKind));
  EXPECT_FALSE(IsRelationshipType(transitional + "WithEffects", kStylesKind));
  EXPECT_FALSE(IsRelationshipType("http://example.org/styles", kStylesKind));
  EXPECT_EQ(RelationshipTypeIn(transitional, true), strict);
  EXPECT_EQ(RelationshipTypeIn(strict, false), transitional);
  EXPECT_EQ(RelationshipTypeIn(strict, true), strict);
  EXPECT_EQ(RelationshipTypeIn(kVbaProjectRelationshipType, true), kVbaProjectRelationshipType);
}

TEST(PackageEmpty, HasNoPartsAndNoMainDocument) {
  Package package;
  EXPECT_EQ(package.size(), 0u);
  EXPECT_EQ(package.ContentType("word/document.xml"), "");
  try {
    package.MainDocumentPartName();
    FAIL();
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), ErrorReason::kMainPartMissing);
  }
  // Built from nothing it becomes a readable document.
  package.Set("word/document.xml", MinimalDocument()[2].second);
  package.SetContentTypeOverride("word/document.xml", kMainType);
  package.AddRelationship("", RelationshipType(kOfficeDocumentKind, false), "word/document.xml");
  const Package read = Package::ReadBytes(package.WriteBytes());
  EXPECT_EQ(read.MainDocumentPartName(), "word/document.xml");
  EXPECT_EQ(read.Names().front(), kContentTypesPartName);
}

}  // namespace
// Reading parses the package relationships and the content types once, and the main part
// they name is remembered until a part that could change it changes.
TEST(PackageRead, ParsesTheRelationshipsOnceAndRemembersTheMainPart) {
  const std::string zip = MakeZip(MinimalDocument());
  XmlParseTally tally;
  Package package = Package::ReadBytes(zip);
  EXPECT_EQ(package.MainDocumentPartName(), "word/document.xml");
  EXPECT_EQ(package.ContentType("word/document.xml"), kMainType);
  EXPECT_EQ(tally.Count("_rels/.rels"), 1);
  EXPECT_EQ(tally.Count("[Content_Types].xml"), 1);
  EXPECT_EQ(tally.Count("word/document.xml"), 1);

  // Another main part named: found anew.
  package.Set("other.xml", package.Get("word/document.xml"));
  package.SetRelationships(
      "", {{"rId1", RelationshipType(kOfficeDocumentKind, false), "other.xml", TargetMode::kInternal}});
  EXPECT_EQ(package.MainDocumentPartName(), "other.xml");
  // The main part gone: there is none.
  package.Remove("other.xml");
  EXPECT_THROW(package.MainDocumentPartName(), PackageError);
}

}  // namespace word::package
