// The compound file's directory: which streams its root storage holds, whatever its text
// says, and no hang or read past the end on a hostile directory.
#include "platform/word/package/compound_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/utf16.h"
#include "tests/support/compound_file_builder.h"
#include "tests/support/seeded_random.h"

namespace word::package {
namespace {

using Builder = dolmet::testing::CompoundFileBuilder;
using Names = std::vector<std::u16string>;

std::string Patched(std::string bytes, const std::function<void(std::string&)>& patch) {
  patch(bytes);
  return bytes;
}

std::string WordDocumentSaying(std::u16string_view text) {
  return Builder().Stream(u"WordDocument", rt::Utf16LeBytes(text)).Stream(u"1Table").Build();
}

struct DirectoryCase {
  const char* what;
  std::string bytes;
  std::optional<Names> expected;
};

TEST(CompoundFile, TheRootStreamsAreReadFromTheDirectory) {
  const std::string two_streams = Builder().Stream(u"WordDocument").Stream(u"1Table").Build();
  const DirectoryCase cases[] = {
      {"a Word 97 document", two_streams, Names{u"WordDocument", u"1Table"}},
      {"its text names the encryption streams", WordDocumentSaying(u"EncryptionInfo EncryptedPackage"),
       Names{u"WordDocument", u"1Table"}},
      {"an encrypted package", Builder().Stream(u"EncryptionInfo").Stream(u"EncryptedPackage").Build(),
       Names{u"EncryptionInfo", u"EncryptedPackage"}},
      {"a workbook embedding a Word document",
       Builder().Stream(u"Workbook").Storage(u"MBD0001", {u"WordDocument"}).Build(), Names{u"Workbook"}},
      {"no streams", Builder().Build(), Names{}},
      {"the directory's chain loops",
       Patched(two_streams, [](std::string& b) { Builder::Put32(b, Builder::FatEntryAt(1), 1); }), std::nullopt},
      {"the directory starts past the end",
       Patched(two_streams, [](std::string& b) { Builder::Put32(b, Builder::kFirstDirectorySectorAt, 0x00FFFFFF); }),
       std::nullopt},
      {"the header declares four billion FAT sectors",
       Patched(two_streams, [](std::string& b) { Builder::Put32(b, Builder::kFatSectorCountAt, 0xFFFFFFFF); }),
       Names{u"WordDocument", u"1Table"}},
      {"a DIFAT chain that points at itself",
       Patched(two_streams,
               [](std::string& b) {
                 Builder::Put32(b, Builder::kFatSectorCountAt, 0xFFFFFFFF);
                 Builder::Put32(b, 0x44, 1);
                 Builder::Put32(b, 0x48, 0xFFFFFFFF);
               }),
       Names{u"WordDocument", u"1Table"}},
      {"siblings that point back at each other",
       Patched(two_streams,
               [](std::string& b) {
                 Builder::Put32(b, Builder::EntryAt(2) + Builder::kRightSiblingField, 1);
                 Builder::Put32(b, Builder::EntryAt(2) + Builder::kLeftSiblingField, 0);
               }),
       Names{u"WordDocument", u"1Table"}},
      {"a sibling id past the directory",
       Patched(
           two_streams,
           [](std::string& b) { Builder::Put32(b, Builder::EntryAt(2) + Builder::kRightSiblingField, 0x7FFFFFFF); }),
       Names{u"WordDocument", u"1Table"}},
      {"a name length past the name field",
       Patched(two_streams, [](std::string& b) { Builder::Put16(b, Builder::EntryAt(1) + 0x40, 200); }),
       Names{u"1Table"}},
      {"an unknown sector size",
       Patched(two_streams, [](std::string& b) { Builder::Put16(b, Builder::kSectorShiftAt, 31); }), std::nullopt},
      {"the header alone", two_streams.substr(0, 512), std::nullopt},
      {"cut inside the directory", two_streams.substr(0, 2 * 512 + 100), std::nullopt},
      {"no compound file", std::string(4096, 'x'), std::nullopt},
  };
  for (const DirectoryCase& c : cases) {
    const std::optional<Names> names = RootStreamNames(c.bytes);
    ASSERT_EQ(names.has_value(), c.expected.has_value()) << c.what;
    if (names) {
      EXPECT_EQ(*names, *c.expected) << c.what;
    }
  }
}

// Random damage to the header, the FAT and the directory: the reader stays inside the bytes
// (the sanitizer build checks every read) and never names more than the directory can hold.
TEST(CompoundFile, DamagedStructuresAreReadWithinTheFile) {
  const std::string sound = Builder().Stream(u"WordDocument").Stream(u"1Table").Storage(u"ObjectPool", {u"x"}).Build();
  dolmet::testing::SeededRandom next(20);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = sound;
    for (uint32_t flips = 1 + next(8); flips > 0; --flips) {
      // Mostly the structures' fields, now and then anywhere.
      const uint32_t at = next(4) == 0 ? next(static_cast<uint32_t>(bytes.size())) : 0x1C + next(3 * 512);
      bytes[at] = static_cast<char>(next(4) == 0 ? 0xFF : next(256));
    }
    if (next(5) == 0) bytes.resize(next(static_cast<uint32_t>(bytes.size())));
    const std::optional<Names> names = RootStreamNames(bytes);
    if (names) {
      EXPECT_LE(names->size(), bytes.size() / 128);
      for (const std::u16string& name : *names) EXPECT_LE(name.size(), 31u);
    }
  }
}

TEST(CompoundFile, StreamNamesCompareWithoutRegardToAsciiCase) {
  const Names names{u"WordDocument", u"\u0005SummaryInformation"};
  EXPECT_TRUE(HoldsRootStream(names, u"worddocument"));
  EXPECT_TRUE(HoldsRootStream(names, u"\u0005SUMMARYINFORMATION"));
  EXPECT_FALSE(HoldsRootStream(names, u"WordDocumen"));
  EXPECT_FALSE(HoldsRootStream(names, u"EncryptionInfo"));
}

}  // namespace
}  // namespace word::package
