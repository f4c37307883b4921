#pragma once
// Small compound files (version 3, 512-byte sectors) for the tests that recognise files by
// their structure: streams of the root storage, an inner storage with streams of its own, and
// the offsets a test patches to make the file hostile.
//
//   const std::string doc = dolmet::testing::CompoundFileBuilder()
//       .Stream(u"WordDocument", "text that says EncryptionInfo").Stream(u"1Table").Build();
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dolmet::testing {

class CompoundFileBuilder {
 public:
  static constexpr uint32_t kSector = 512;
  static constexpr uint32_t kEndOfChain = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
  static constexpr uint32_t kNoStream = 0xFFFFFFFF;
  // Where a test patches: the header's fields, the FAT (sector 0), the directory (from sector 1).
  static constexpr size_t kFatSectorCountAt = 0x2C, kFirstDirectorySectorAt = 0x30, kSectorShiftAt = 0x1E;
  static constexpr size_t FatEntryAt(uint32_t sector) { return kSector + 4 * sector; }
  static constexpr size_t EntryAt(uint32_t id) { return 2 * kSector + 128 * id; }
  static constexpr size_t kLeftSiblingField = 0x44, kRightSiblingField = 0x48, kChildField = 0x4C;

  // A stream of the root storage, with its bytes.
  CompoundFileBuilder& Stream(std::u16string name, std::string data = "") {
    entries_.push_back({std::move(name), 2, std::move(data), {}});
    return *this;
  }
  // A storage of the root holding streams of its own (as an embedded object does).
  CompoundFileBuilder& Storage(std::u16string name, std::vector<std::u16string> streams) {
    entries_.push_back({std::move(name), 1, "", std::move(streams)});
    return *this;
  }

  std::string Build() const {
    // Directory ids: 0 the root, then each entry, an inner storage's streams right after it.
    struct Placed {
      std::u16string name;
      uint8_t type;
      const std::string* data;
      uint32_t right = kNoStream, child = kNoStream;
    };
    static const std::string kNothing;
    std::vector<Placed> placed{{u"Root Entry", 5, &kNothing}};
    std::vector<uint32_t> top;
    for (const Entry& e : entries_) {
      top.push_back(static_cast<uint32_t>(placed.size()));
      placed.push_back({e.name, e.type, &e.data});
      std::vector<uint32_t> inner;
      for (const std::u16string& s : e.streams) {
        inner.push_back(static_cast<uint32_t>(placed.size()));
        placed.push_back({s, 2, &kNothing});
      }
      Link(placed, inner, placed[top.back()].child);
    }
    Link(placed, top, placed[0].child);

    const uint32_t directory_sectors = static_cast<uint32_t>((placed.size() + 3) / 4);
    std::vector<uint32_t> fat{kFatSector};
    const auto chain = [&fat](uint32_t count) {
      const uint32_t first = static_cast<uint32_t>(fat.size());
      for (uint32_t i = 0; i < count; ++i) fat.push_back(i + 1 == count ? kEndOfChain : first + i + 1);
      return count ? first : kEndOfChain;
    };
    chain(directory_sectors);
    std::vector<uint32_t> starts;
    starts.reserve(placed.size());
    for (const Placed& p : placed) {
      starts.push_back(chain(static_cast<uint32_t>((p.data->size() + kSector - 1) / kSector)));
    }
    if (fat.size() > kSector / 4) throw std::runtime_error("CompoundFileBuilder: more than one FAT sector");
    std::string file(kSector * (1 + fat.size()), '\0');
    fat.resize(kSector / 4, kFree);
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(file, 0x18, 0x003E);
    Put16(file, 0x1A, 0x0003);
    Put16(file, 0x1C, 0xFFFE);
    Put16(file, kSectorShiftAt, 9);
    Put16(file, 0x20, 6);
    Put32(file, kFatSectorCountAt, 1);
    Put32(file, kFirstDirectorySectorAt, 1);
    Put32(file, 0x38, 4096);
    Put32(file, 0x3C, kEndOfChain);
    Put32(file, 0x44, kEndOfChain);
    Put32(file, 0x4C, 0);  // the FAT is sector 0
    for (uint32_t i = 1; i < 109; ++i) Put32(file, 0x4C + 4 * i, kFree);
    for (uint32_t i = 0; i < fat.size(); ++i) Put32(file, FatEntryAt(i), fat[i]);
    for (uint32_t id = 0; id < placed.size(); ++id) {
      const size_t at = EntryAt(id);
      const Placed& p = placed[id];
      for (size_t i = 0; i < p.name.size() && i < 31; ++i) Put16(file, at + 2 * i, p.name[i]);
      Put16(file, at + 0x40, static_cast<uint16_t>(2 * (std::min<size_t>(p.name.size(), 31) + 1)));
      file[at + 0x42] = static_cast<char>(p.type);
      file[at + 0x43] = 1;  // black
      Put32(file, at + kLeftSiblingField, kNoStream);
      Put32(file, at + kRightSiblingField, p.right);
      Put32(file, at + kChildField, p.child);
      Put32(file, at + 0x74, starts[id]);
      Put32(file, at + 0x78, static_cast<uint32_t>(p.data->size()));
      if (!p.data->empty()) file.replace((size_t{starts[id]} + 1) * kSector, p.data->size(), *p.data);
    }
    for (uint32_t id = static_cast<uint32_t>(placed.size()); id < directory_sectors * 4; ++id) {
      Put32(file, EntryAt(id) + kLeftSiblingField, kNoStream);
      Put32(file, EntryAt(id) + kRightSiblingField, kNoStream);
      Put32(file, EntryAt(id) + kChildField, kNoStream);
    }
    return file;
  }

  static void Put16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
  }
  static void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }

 private:
  struct Entry {
    std::u16string name;
    uint8_t type;
    std::string data;
    std::vector<std::u16string> streams;
  };
  // Siblings as a chain of right links, the first one the parent's child.
  template <typename Placed>
  static void Link(std::vector<Placed>& placed, const std::vector<uint32_t>& ids, uint32_t& child) {
    if (ids.empty()) return;
    child = ids.front();
    for (size_t i = 0; i + 1 < ids.size(); ++i) placed[ids[i]].right = ids[i + 1];
  }

  std::vector<Entry> entries_;
};

}  // namespace dolmet::testing
