#include "platform/word/package/internal/zip_directory.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/word/package/fixtures.h"

namespace word::package {
namespace {

std::string Little(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

// End record with `count` entries, optionally preceded by a zip64 record and locator.
std::string EndRecords(uint16_t count, std::optional<uint64_t> zip64_count) {
  std::string bytes = "PK\x03\x04" + std::string(40, 'x');
  if (zip64_count) {
    const uint64_t record = bytes.size();
    bytes += "PK\x06\x06" + Little(44, 8) + std::string(4, '\0') + std::string(8, '\0') + Little(*zip64_count, 8) +
             Little(*zip64_count, 8) + std::string(16, '\0');
    bytes += "PK\x06\x07" + std::string(4, '\0') + Little(record, 8) + Little(1, 4);
  }
  bytes += std::string("PK\x05\x06", 4) + std::string(4, '\0') + Little(count, 2) + Little(count, 2) +
           std::string(8, '\0') + Little(0, 2);
  return bytes;
}

TEST(ZipDirectory, DeclaredEntryCount) {
  const std::string zip = testing::MakeZip(testing::MinimalDocument());
  EXPECT_EQ(DeclaredEntryCount(zip), 6u);
  // A comment after the end record (its length field patched to match).
  std::string commented = zip + "comment";
  commented[commented.size() - 9] = 7;
  EXPECT_EQ(DeclaredEntryCount(commented), 6u);
  EXPECT_EQ(DeclaredEntryCount(EndRecords(3, std::nullopt)), 3u);
  EXPECT_EQ(DeclaredEntryCount(EndRecords(0xFFFF, 5000000)), 5000000u);
  EXPECT_EQ(DeclaredEntryCount(zip.substr(0, zip.size() - 30)), std::nullopt);
  EXPECT_EQ(DeclaredEntryCount("PK"), std::nullopt);
}

}  // namespace
}  // namespace word::package
