#include "platform/word/package/internal/zip_directory.h"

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

// Where the end record begins, or npos.
size_t FindEndRecord(std::string_view zip) {
  if (zip.size() < kEndRecordSize) return std::string_view::npos;
  // The end record is followed only by its comment of at most 64 KiB.
  const size_t lowest =
      zip.size() > kEndRecordSize + kMaxCommentSize ? zip.size() - kEndRecordSize - kMaxCommentSize : 0;
  size_t at = zip.size() - kEndRecordSize;
  while (zip.substr(at, 4) != kEndRecord) {
    if (at == lowest) return std::string_view::npos;
    --at;
  }
  return at;
}

// The zip64 end record the locator before `end` points to, or npos.
size_t FindZip64EndRecord(std::string_view zip, size_t end) {
  if (end < kZip64LocatorSize) return std::string_view::npos;
  const size_t locator = end - kZip64LocatorSize;
  if (zip.substr(locator, 4) != kZip64Locator) return std::string_view::npos;
  const uint64_t record = Little(zip, locator + 8, 8);
  if (record > zip.size() || zip.size() - record < 56 || zip.substr(record, 4) != kZip64EndRecord) {
    return std::string_view::npos;
  }
  return static_cast<size_t>(record);
}

}  // namespace

bool SomeEntryNameHoldsNul(std::string_view zip) {
  const size_t end = FindEndRecord(zip);
  if (end == std::string_view::npos) return false;
  uint64_t count = Little(zip, end + 10, 2);
  uint64_t offset = Little(zip, end + 16, 4);
  if (count == 0xFFFF || offset == 0xFFFFFFFF) {
    const size_t record = FindZip64EndRecord(zip, end);
    if (record != std::string_view::npos) {
      count = Little(zip, record + 32, 8);
      offset = Little(zip, record + 48, 8);
    }
  }
  constexpr size_t kCentralHeaderSize = 46;
  constexpr std::string_view kCentralHeader("PK\x01\x02", 4);
  for (uint64_t i = 0; i < count; ++i) {
    if (offset > zip.size() || zip.size() - offset < kCentralHeaderSize) return false;
    const size_t at = static_cast<size_t>(offset);
    if (zip.substr(at, 4) != kCentralHeader) return false;
    const size_t name_size = Little(zip, at + 28, 2);
    const size_t rest = name_size + Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
    if (zip.size() - at - kCentralHeaderSize < rest) return false;
    if (zip.substr(at + kCentralHeaderSize, name_size).find('\0') != std::string_view::npos) return true;
    offset += kCentralHeaderSize + rest;
  }
  return false;
}

std::optional<uint64_t> DeclaredEntryCount(std::string_view zip) {
  const size_t at = FindEndRecord(zip);
  if (at == std::string_view::npos) return std::nullopt;
  const uint64_t count = Little(zip, at + 10, 2);
  if (count != 0xFFFF || at < kZip64LocatorSize) return count;
  if (zip.substr(at - kZip64LocatorSize, 4) != kZip64Locator) return count;
  const size_t record = FindZip64EndRecord(zip, at);
  if (record == std::string_view::npos) return std::nullopt;
  return Little(zip, record + 32, 8);
}

}  // namespace word::package
