#include "platform/word/package/compound_file.h"

#include <algorithm>
#include <cstdint>

namespace word::package {
namespace {

constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kLastSpecialSector = 0xFFFFFFFA;  // numbers above it mark free, end-of-chain, FAT, DIFAT
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kEntrySize = 128;

enum EntryType : uint8_t { kStream = 2, kRootStorage = 5 };

// Field offsets of the header and of a directory entry.
constexpr size_t kSectorShift = 0x1E, kFatSectorCount = 0x2C, kFirstDirectorySector = 0x30, kFirstDifatSector = 0x44,
                 kDifatSectorCount = 0x48, kHeaderDifat = 0x4C;
constexpr size_t kNameLength = 0x40, kType = 0x42, kLeftSibling = 0x44, kRightSibling = 0x48, kChild = 0x4C;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::vector<std::u16string>> RootStreams() {
    if (bytes_.size() < 512 || !IsCompoundFile(bytes_)) return std::nullopt;
    const uint16_t shift = Read16(kSectorShift).value_or(0);
    if (shift != 9 && shift != 12) return std::nullopt;
    sector_size_ = size_t{1} << shift;
    if (bytes_.size() <= sector_size_) return std::nullopt;
    sector_count_ = (bytes_.size() - sector_size_ + sector_size_ - 1) / sector_size_;
    if (!ReadFatLocations() || !ReadDirectoryChain()) return std::nullopt;
    return StreamsOfRoot();
  }

 private:
  std::optional<uint32_t> Read32(size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
  }
  std::optional<uint16_t> Read16(size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes_[at]) | static_cast<unsigned char>(bytes_[at + 1])
                                                                              << 8);
  }
  bool IsSector(uint32_t sector) const { return sector <= kLastSpecialSector && sector < sector_count_; }
  size_t OffsetOf(uint32_t sector) const { return (size_t{sector} + 1) * sector_size_; }
  size_t PerSector() const { return sector_size_ / 4; }

  // Where the FAT's sectors are: the header's 109 entries, then the DIFAT chain. There can be
  // no more FAT sectors than the file has sectors, whatever the header declares.
  bool ReadFatLocations() {
    const size_t declared = std::min<size_t>(Read32(kFatSectorCount).value_or(0), sector_count_);
    for (size_t i = 0; i < kHeaderDifatEntries && fat_.size() < declared; ++i) {
      fat_.push_back(Read32(kHeaderDifat + 4 * i).value_or(kNoStream));
    }
    uint32_t difat = Read32(kFirstDifatSector).value_or(kNoStream);
    const size_t difat_sectors = std::min<size_t>(Read32(kDifatSectorCount).value_or(0), sector_count_);
    for (size_t hops = 0; hops < difat_sectors && fat_.size() < declared && IsSector(difat); ++hops) {
      for (size_t i = 0; i + 1 < PerSector() && fat_.size() < declared; ++i) {
        fat_.push_back(Read32(OffsetOf(difat) + 4 * i).value_or(kNoStream));
      }
      difat = Read32(OffsetOf(difat) + 4 * (PerSector() - 1)).value_or(kNoStream);
    }
    return !fat_.empty();
  }

  std::optional<uint32_t> Next(uint32_t sector) const {
    const size_t index = sector / PerSector();
    if (index >= fat_.size() || !IsSector(fat_[index])) return std::nullopt;
    return Read32(OffsetOf(fat_[index]) + 4 * (sector % PerSector()));
  }

  // The directory's sectors in chain order; a chain longer than the file has sectors loops.
  bool ReadDirectoryChain() {
    uint32_t sector = Read32(kFirstDirectorySector).value_or(kNoStream);
    while (IsSector(sector)) {
      if (directory_.size() >= sector_count_) return false;
      directory_.push_back(sector);
      const std::optional<uint32_t> next = Next(sector);
      if (!next) return false;
      sector = *next;
    }
    return !directory_.empty();
  }

  size_t EntryCount() const { return directory_.size() * (sector_size_ / kEntrySize); }
  size_t EntryOffset(uint32_t id) const {
    const size_t per_sector = sector_size_ / kEntrySize;
    return OffsetOf(directory_[id / per_sector]) + (id % per_sector) * kEntrySize;
  }

  std::optional<std::u16string> NameOf(size_t entry) const {
    const uint16_t length = Read16(entry + kNameLength).value_or(0);
    if (length < 2 || length > 64 || length % 2 != 0 || entry + kEntrySize > bytes_.size()) return std::nullopt;
    std::u16string name;
    for (size_t i = 0; i + 2 < length; i += 2) name.push_back(static_cast<char16_t>(*Read16(entry + i)));
    return name;
  }

  // The root's children form a tree through their left and right siblings; each entry is
  // visited once, so a tree that points back at itself ends.
  std::optional<std::vector<std::u16string>> StreamsOfRoot() const {
    const size_t count = EntryCount();
    const size_t root = EntryOffset(0);
    if (root + kEntrySize > bytes_.size() || static_cast<unsigned char>(bytes_[root + kType]) != kRootStorage) {
      return std::nullopt;
    }
    std::vector<bool> seen(count, false);
    std::vector<uint32_t> pending{*Read32(root + kChild)}, streams;
    seen[0] = true;
    while (!pending.empty()) {
      const uint32_t id = pending.back();
      pending.pop_back();
      if (id >= count || seen[id]) continue;
      seen[id] = true;
      const size_t entry = EntryOffset(id);
      if (entry + kEntrySize > bytes_.size()) continue;
      pending.push_back(*Read32(entry + kLeftSibling));
      pending.push_back(*Read32(entry + kRightSibling));
      if (static_cast<unsigned char>(bytes_[entry + kType]) == kStream) streams.push_back(id);
    }
    std::sort(streams.begin(), streams.end());
    std::vector<std::u16string> names;
    for (uint32_t id : streams) {
      if (std::optional<std::u16string> name = NameOf(EntryOffset(id))) names.push_back(std::move(*name));
    }
    return names;
  }

  std::string_view bytes_;
  size_t sector_size_ = 512;
  size_t sector_count_ = 0;
  std::vector<uint32_t> fat_;        // the FAT's sector numbers, in order
  std::vector<uint32_t> directory_;  // the directory's sector numbers, in order
};

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

bool IsCompoundFile(std::string_view bytes) { return bytes.starts_with(kCompoundFileMagic); }

std::optional<std::vector<std::u16string>> RootStreamNames(std::string_view bytes) {
  return Reader(bytes).RootStreams();
}

bool HoldsRootStream(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::u16string& held) {
    return std::equal(held.begin(), held.end(), name.begin(), name.end(),
                      [](char16_t a, char16_t b) { return AsciiUpper(a) == AsciiUpper(b); });
  });
}

}  // namespace word::package
