#include "platform/word/package/zip_directory.h"

namespace word::package {
namespace {

constexpr std::string_view kEndRecord("PK\x05\x06", 4);
constexpr std::string_view kZip64Locator("PK\x06\x07", 4);
constexpr std::string_view kZip64EndRecord("PK\x06\x06", 4);
constexpr size_t kEndRecordSize = 22;
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr size_t kZip64LocatorSize = 20;

uint64_t Little(std::string_view bytes, size_t at, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

}  // namespace

std::optional<uint64_t> DeclaredEntryCount(std::string_view zip) {
  if (zip.size() < kEndRecordSize) return std::nullopt;
  // The end record is followed only by its comment of at most 64 KiB.
  const size_t lowest =
      zip.size() > kEndRecordSize + kMaxCommentSize ? zip.size() - kEndRecordSize - kMaxCommentSize
                                                    : 0;
  size_t at = zip.size() - kEndRecordSize;
  while (zip.substr(at, 4) != kEndRecord) {
    if (at == lowest) return std::nullopt;
    --at;
  }
  const uint64_t count = Little(zip, at + 10, 2);
  if (count != 0xFFFF || at < kZip64LocatorSize) return count;
  const size_t locator = at - kZip64LocatorSize;
  if (zip.substr(locator, 4) != kZip64Locator) return count;
  const uint64_t record = Little(zip, locator + 8, 8);
  if (record > zip.size() || zip.size() - record < 56 || zip.substr(record, 4) != kZip64EndRecord) {
    return std::nullopt;
  }
  return Little(zip, static_cast<size_t>(record) + 32, 8);
}

}  // namespace word::package
