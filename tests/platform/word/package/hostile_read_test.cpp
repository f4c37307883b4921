// Every file that is not a readable Word document is refused with the reason and its path,
// quickly, without writing anything and without touching the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "platform/word/package/package.h"
#include "tests/platform/word/package/fixtures.h"

namespace word::package {
namespace {

using testing::Entries;
using testing::MakeZip;
using testing::MinimalDocument;
using testing::PatchZip;
using testing::ScratchFolder;
using testing::With;
using testing::ZipField;

const char kBillionLaughs[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE lolz [\n"
    " <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    " <!ENTITY lol9 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
    "]>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>&lol9;</w:t></w:r></w:p></w:body></w:document>";

const char kExternalEntity[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE d [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>&xxe;</w:t></w:r></w:p></w:body></w:document>";

const char kExternalDtd[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE Types SYSTEM \"http://example.org/evil.dtd\">\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

std::string Document() { return MakeZip(MinimalDocument()); }

// An extra entry of `size` zero bytes, which deflates to almost nothing.
Entries WithBigZeros(size_t size) {
  Entries entries = MinimalDocument();
  entries.emplace_back("word/media/zeros.bin", std::string(size, '\0'));
  return entries;
}

struct HostileCase {
  const char* name;
  // Puts the hostile thing at the returned path inside the folder.
  std::function<std::filesystem::path(const ScratchFolder&)> make;
  ErrorReason reason;
  Limits limits = {};
};

// Test names and failures show the case's name rather than a dump of its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::filesystem::path Put(const ScratchFolder& folder, std::string_view bytes) {
  return folder.Write("template1.doc", bytes);
}

// The minimal document with one more entry under a name a zip can hold but a part must not.
std::string WithEntryNamed(const std::string& name) {
  Entries entries = MinimalDocument();
  entries.emplace_back(name, "x");
  return MakeZip(entries);
}

// libzip takes names as C strings: the NUL is put into the stored name afterwards, in the
// local header and the central directory alike.
std::string WithEntryNameHoldingNul() {
  std::string zip = WithEntryNamed("word/media/a\x01b.png");
  for (size_t at = zip.find("a\x01b.png"); at != std::string::npos; at = zip.find("a\x01b.png", at)) {
    zip[at + 1] = '\0';
  }
  return zip;
}

// Parts each too small to count as a bomb, that together inflate hundreds of times the file.
std::string ManySmallZeroParts() {
  Entries entries = MinimalDocument();
  for (int i = 0; i < 40; ++i) {
    entries.emplace_back("word/media/zeros" + std::to_string(i) + ".bin", std::string(256u << 10, '\0'));
  }
  return MakeZip(entries);
}

const HostileCase kCases[] = {
    {"Missing", [](const ScratchFolder& f) { return f.path() / "template1.doc"; }, ErrorReason::kNotFound},
    {"MissingFolderOnTheWay", [](const ScratchFolder& f) { return f.path() / "нет" / "template1.doc"; },
     ErrorReason::kNotFound},
    {"Empty", [](const ScratchFolder& f) { return Put(f, ""); }, ErrorReason::kEmpty},
    {"NotAZip", [](const ScratchFolder& f) { return Put(f, "{\\rtf1 plain text}"); }, ErrorReason::kNotZip},
    {"TinyGarbage", [](const ScratchFolder& f) { return Put(f, "P"); }, ErrorReason::kNotZip},
    {"TruncatedZip",
     [](const ScratchFolder& f) {
       const std::string zip = Document();
       return Put(f, zip.substr(0, zip.size() / 2));
     },
     ErrorReason::kDamaged},
    {"ZipWithoutCentralDirectoryEnd",
     [](const ScratchFolder& f) {
       const std::string zip = Document();
       return Put(f, zip.substr(0, zip.size() - 10));
     },
     ErrorReason::kDamaged},
    {"WrongCrc",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(Document(), "word/document.xml", ZipField::kCrc, 0x12345678));
     },
     ErrorReason::kCrcError},
    {"ZipBombDeclared",  // 8 MiB of zeros in a file of some 10 KB: the ratio, not the size
     [](const ScratchFolder& f) { return Put(f, MakeZip(WithBigZeros(8u << 20))); }, ErrorReason::kTooLarge},
    {"ZipBombDeclaringLessThanItHolds",  // says 1000 bytes, inflates to 16 MiB
     [](const ScratchFolder& f) {
       return Put(
           f, PatchZip(MakeZip(WithBigZeros(16u << 20)), "word/media/zeros.bin", ZipField::kUncompressedSize, 1000));
     },
     ErrorReason::kDamaged},
    {"WrongCrcOfStoredPart",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(MakeZip(MinimalDocument(), true), "word/document.xml", ZipField::kCrc, 0x12345678));
     },
     ErrorReason::kCrcError},
    {"StoredPartHoldingMoreThanDeclared",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(MakeZip(MinimalDocument(), true), "word/document.xml", ZipField::kUncompressedSize, 10));
     },
     ErrorReason::kDamaged},
    {"DeflatedDataThatIsNotDeflate",  // 0xFF opens a block of the reserved type
     [](const ScratchFolder& f) {
       std::string zip = Document();
       const size_t local = zip.find("word/document.xml") - 30;
       const size_t data =
           local + 30 + 17 +
           (static_cast<unsigned char>(zip[local + 28]) | static_cast<unsigned char>(zip[local + 29]) << 8);
       const size_t central = zip.find(std::string("PK\x01\x02", 4));
       for (size_t i = data; i < data + 8 && i < central; ++i) zip[i] = '\xFF';
       return Put(f, zip);
     },
     ErrorReason::kDamaged},
    {"CompressedSizeBeyondTheFile",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(Document(), "word/document.xml", ZipField::kCompressedSize, 0x7FFFFFF0u));
     },
     ErrorReason::kDamaged},
    {"HugeDeclaredSize",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(Document(), "word/document.xml", ZipField::kUncompressedSize, 0xFFFFFFF0u));
     },
     ErrorReason::kTooLarge},
    {"DeclaredSizeLargerThanContent",
     [](const ScratchFolder& f) {
       return Put(f, PatchZip(Document(), "word/document.xml", ZipField::kUncompressedSize, 100000));
     },
     ErrorReason::kDamaged},
    {"MainPartMissing",
     [](const ScratchFolder& f) { return Put(f, MakeZip(With(MinimalDocument(), "word/document.xml", nullptr))); },
     ErrorReason::kMainPartMissing},
    {"NoOfficeDocumentRelationship",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "_rels/.rels",
                                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                  "package/2006/relationships\"/>")));
     },
     ErrorReason::kMainPartMissing},
    {"NoPackageRelationships",
     [](const ScratchFolder& f) { return Put(f, MakeZip(With(MinimalDocument(), "_rels/.rels", nullptr))); },
     ErrorReason::kMainPartMissing},
    {"PlainZipWithoutContentTypes",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip({{"readme.txt", "hello"}}));
     },
     ErrorReason::kNotWordDocument},
    {"EmptyZip", [](const ScratchFolder& f) { return Put(f, std::string("PK\x05\x06", 4) + std::string(18, '\0')); },
     ErrorReason::kNotWordDocument},
    {"SpreadsheetNotWord",
     [](const ScratchFolder& f) {
       Entries entries = MinimalDocument();
       entries[0].second =
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"xml\" ContentType=\"application/vnd.openxmlformats-"
           "officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Default Extension=\"rels\" ContentType=\"application/"
           "vnd.openxmlformats-package.relationships+xml\"/></Types>";
       return Put(f, MakeZip(entries));
     },
     ErrorReason::kNotWordDocument},
    {"InvalidXmlInDocument",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "word/document.xml", "<w:document><w:body></w:document>")));
     },
     ErrorReason::kInvalidXml},
    {"InvalidXmlInContentTypes",
     [](const ScratchFolder& f) { return Put(f, MakeZip(With(MinimalDocument(), "[Content_Types].xml", "<Types"))); },
     ErrorReason::kInvalidXml},
    {"InvalidXmlInRelationships",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "word/_rels/document.xml.rels",
                                  "<Relationships><Relationship Id=\"rId1\"")));
     },
     ErrorReason::kInvalidXml},
    {"BillionLaughs",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "word/document.xml", kBillionLaughs)));
     },
     ErrorReason::kXmlDtd},
    {"ExternalEntity",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "word/document.xml", kExternalEntity)));
     },
     ErrorReason::kXmlDtd},
    {"DtdInContentTypes",
     [](const ScratchFolder& f) {
       return Put(f, MakeZip(With(MinimalDocument(), "[Content_Types].xml", kExternalDtd)));
     },
     ErrorReason::kXmlDtd},
    {"DtdInStyles",
     [](const ScratchFolder& f) { return Put(f, MakeZip(With(MinimalDocument(), "word/styles.xml", kBillionLaughs))); },
     ErrorReason::kXmlDtd},
    {"EncryptedZipEntry",  // the "encrypted" flag bit, as a password-protected zip sets it
     [](const ScratchFolder& f) { return Put(f, PatchZip(Document(), "word/document.xml", ZipField::kFlags, 1)); },
     ErrorReason::kEncryptedEntry},
    {"UnknownCompressionMethod",
     [](const ScratchFolder& f) {
       // Method 99 is AES; 97 (WavPack) is one libzip cannot inflate.
       std::string zip = Document();
       const size_t at = zip.find("word/document.xml") - 30;  // its local header
       zip[at + 8] = 97;
       const size_t central = zip.find(std::string("PK\x01\x02", 4));
       for (size_t c = central; c != std::string::npos; c = zip.find(std::string("PK\x01\x02", 4), c + 1)) {
         if (zip.compare(c + 46, 17, "word/document.xml") == 0) zip[c + 10] = 97;
       }
       return Put(f, zip);
     },
     ErrorReason::kUnsupportedCompression},
    {"PasswordProtectedOoxml",
     [](const ScratchFolder& f) {
       return Put(f, testing::MakeCompoundFile({u"EncryptionInfo", u"EncryptedPackage",
                                                u"\x06"
                                                u"DataSpaces"}));
     },
     ErrorReason::kPasswordProtected},
    {"BinaryWord97",
     [](const ScratchFolder& f) {
       return Put(f, testing::MakeCompoundFile({u"WordDocument", u"1Table", u"\x05SummaryInformation"}));
     },
     ErrorReason::kLegacyWordDocument},
    {"OtherCompoundFile", [](const ScratchFolder& f) { return Put(f, testing::MakeCompoundFile({u"Workbook"})); },
     ErrorReason::kNotWordDocument},
    {"DirectoryInPlace",
     [](const ScratchFolder& f) {
       std::filesystem::create_directory(f.path() / "template1.doc");
       return f.path() / "template1.doc";
     },
     ErrorReason::kIsDirectory},
    {"FifoInPlace",  // must not wait for a writer
     [](const ScratchFolder& f) {
       const std::filesystem::path path = f.path() / "template1.doc";
       ::mkfifo(path.c_str(), 0600);
       return path;
     },
     ErrorReason::kNotRegularFile},
    {"DuplicatePartNamesDifferingInCase",
     [](const ScratchFolder& f) {
       Entries entries = MinimalDocument();
       entries.emplace_back("WORD/Styles.xml", "<x/>");
       return Put(f, MakeZip(entries));
     },
     ErrorReason::kDamaged},
    {"FileLargerThanLimit", [](const ScratchFolder& f) { return Put(f, Document()); }, ErrorReason::kTooLarge,
     Limits{.max_file_size = 1000}},
    {"TooManyParts", [](const ScratchFolder& f) { return Put(f, Document()); }, ErrorReason::kTooLarge,
     Limits{.max_parts = 5}},
    {"TotalTooLarge", [](const ScratchFolder& f) { return Put(f, MakeZip(WithBigZeros(60000), true)); },
     ErrorReason::kTooLarge, Limits{.max_total_uncompressed = 50000}},
    {"DirectoryDeclaringMillionsOfEntries",  // refused before libzip allocates for them
     [](const ScratchFolder& f) {
       std::string zip = Document();
       const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
       zip[end + 8] = zip[end + 10] = '\xFF';
       zip[end + 9] = zip[end + 11] = '\xFE';
       return Put(f, zip);
     },
     ErrorReason::kTooLarge},
    {"MainPartTooLargeToParse", [](const ScratchFolder& f) { return Put(f, Document()); }, ErrorReason::kTooLarge,
     Limits{.max_xml_part_size = 100}},
    {"EmptyContentTypes",
     [](const ScratchFolder& f) { return Put(f, MakeZip(With(MinimalDocument(), "[Content_Types].xml", ""))); },
     ErrorReason::kInvalidXml},
    {"PartsThatTogetherInflateFarBeyondTheFile", [](const ScratchFolder& f) { return Put(f, ManySmallZeroParts()); },
     ErrorReason::kTooLarge},
    {"EntryNameClimbingOutOfThePackage", [](const ScratchFolder& f) { return Put(f, WithEntryNamed("../../x")); },
     ErrorReason::kBadPartName},
    {"EntryNameClimbingOutFromInside", [](const ScratchFolder& f) { return Put(f, WithEntryNamed("word/../../x")); },
     ErrorReason::kBadPartName},
    {"EntryNameWithBackslashes", [](const ScratchFolder& f) { return Put(f, WithEntryNamed("..\\..\\x")); },
     ErrorReason::kBadPartName},
    {"EmptyEntryName", [](const ScratchFolder& f) { return Put(f, WithEntryNamed("")); }, ErrorReason::kBadPartName},
    {"EntryNameHoldingNul", [](const ScratchFolder& f) { return Put(f, WithEntryNameHoldingNul()); },
     ErrorReason::kBadPartName},
    {"PartTooLarge", [](const ScratchFolder& f) { return Put(f, MakeZip(WithBigZeros(60000), true)); },
     ErrorReason::kTooLarge, Limits{.max_part_size = 50000}},
};

class HostileRead : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRead, IsRefusedWithReasonAndPathAndNothingChanges) {
  const HostileCase& c = GetParam();
  ScratchFolder folder;
  const std::filesystem::path path = c.make(folder);
  const std::vector<std::string> before = folder.Listing();
  struct stat info_before {};
  const bool exists = ::lstat(path.c_str(), &info_before) == 0;
  const std::string bytes_before = exists && S_ISREG(info_before.st_mode) ? testing::ReadAll(path) : std::string();

  try {
    Package::ReadFile(path, c.limits);
    FAIL() << "read without error";
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), c.reason) << error.what();
    EXPECT_EQ(error.path(), path);
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(ReasonText(c.reason)), std::string::npos);
    EXPECT_FALSE(error.Message().empty());
  }

  EXPECT_EQ(folder.Listing(), before);
  if (exists && S_ISREG(info_before.st_mode)) {
    struct stat info_after {};
    ASSERT_EQ(::stat(path.c_str(), &info_after), 0);
    EXPECT_EQ(testing::ReadAll(path), bytes_before);
    EXPECT_EQ(info_after.st_mtim.tv_sec, info_before.st_mtim.tv_sec);
    EXPECT_EQ(info_after.st_mtim.tv_nsec, info_before.st_mtim.tv_nsec);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What compresses well but inflates to little is a document, not a bomb: repetitive XML
// reaches hundreds to one honestly.
TEST(HostileRead, WellCompressedDocumentsOfModestSizeOpen) {
  struct Case {
    const char* name;
    Entries entries;
  };
  std::string repetitive =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  while (repetitive.size() < (3u << 20)) repetitive += "<w:p><w:r><w:t>Глава</w:t></w:r></w:p>";
  repetitive += "</w:body></w:document>";
  const Case cases[] = {
      {"a 3 MB main part at several hundred to one", With(MinimalDocument(), "word/document.xml", repetitive.c_str())},
      {"a picture of 1 MB of zeros", WithBigZeros(1u << 20)},
  };
  for (const Case& c : cases) {
    const std::string zip = MakeZip(c.entries);
    uint64_t inflated = 0;
    for (const auto& entry : c.entries) inflated += entry.second.size();
    ASSERT_GT(inflated / zip.size(), 200u) << c.name << ": the case must compress beyond the ratio";
    EXPECT_NO_THROW(Package::ReadBytes(zip)) << c.name;
  }
}

TEST(HostileRead, UnreadableFileIsRefused) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root: chmod 000 does not stop root from reading";
  }
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("template1.doc", Document());
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  try {
    Package::ReadFile(path);
    FAIL() << "read without error";
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), ErrorReason::kPermissionDenied) << error.what();
    EXPECT_EQ(error.path(), path);
  }
}

// ReadBytes applies the same checks to bytes in memory and names no file.
TEST(HostileRead, BytesInMemoryAreCheckedAlike) {
  try {
    Package::ReadBytes(PatchZip(Document(), "word/document.xml", ZipField::kCrc, 1));
    FAIL();
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), ErrorReason::kCrcError);
    EXPECT_TRUE(error.path().empty());
    EXPECT_EQ(error.part(), "word/document.xml");
  }
}

// A reader that parses the main part itself leaves only its well-formedness out; a DTD in it,
// and everything wrong elsewhere, is refused all the same.
TEST(HostileRead, MainPartLeftToTheCallerIsOnlyNotParsed) {
  struct Case {
    const char* name;
    Entries entries;
    std::optional<ErrorReason> parsed;  // nullopt: read
    std::optional<ErrorReason> left_to_caller;
  };
  const Case cases[] = {
      {"malformed main part", With(MinimalDocument(), "word/document.xml", "<w:document><w:body></w:document>"),
       ErrorReason::kInvalidXml, std::nullopt},
      {"main part with a DTD", With(MinimalDocument(), "word/document.xml", kBillionLaughs), ErrorReason::kXmlDtd,
       ErrorReason::kXmlDtd},
      {"malformed relationships", With(MinimalDocument(), "word/_rels/document.xml.rels", "<Relationships"),
       ErrorReason::kInvalidXml, ErrorReason::kInvalidXml},
      {"sound document", MinimalDocument(), std::nullopt, std::nullopt},
  };
  const auto reason = [](const std::string& zip, Package::MainPartCheck check) {
    try {
      Package::ReadBytes(zip, {}, {}, check);
    } catch (const PackageError& error) {
      return std::optional<ErrorReason>(error.reason());
    }
    return std::optional<ErrorReason>();
  };
  for (const Case& c : cases) {
    const std::string zip = MakeZip(c.entries);
    EXPECT_EQ(reason(zip, Package::MainPartCheck::kParse), c.parsed) << c.name;
    EXPECT_EQ(reason(zip, Package::MainPartCheck::kLeftToCaller), c.left_to_caller) << c.name;
  }
}

}  // namespace
}  // namespace word::package
