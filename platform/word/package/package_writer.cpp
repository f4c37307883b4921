// Package::WriteBytes / WriteFile: a fresh zip with [Content_Types].xml first.
//
// The zip is written here rather than through libzip: libzip deflates with zlib, and handing
// it bytes already deflated takes a zip source that imitates its own. A part read and never
// changed is written back exactly as it was read; the rest is deflated with libdeflate. The
// format needed is small: a local header and the data for each entry, then the central
// directory and its end record. Sizes are known before each entry is written, so no data
// descriptors; no ZIP64, so a package past 4 GiB (or 65,535 parts) is refused.
#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/word/package/file_access.h"
#include "platform/word/package/internal/part_name.h"
#include "platform/word/package/package.h"

namespace word::package {
namespace {

[[noreturn]] void Fail(const std::string& detail) { throw SaveError(ErrorReason::kWriteFailed, {}, detail); }

// Word stamps its entries with the earliest DOS date, 1980-01-01 00:00; a fixed stamp also
// makes the same package give the same bytes.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint16_t kVersionNeeded = 20;  // 2.0: deflate
constexpr uint16_t kUtf8NameFlag = 1 << 11;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// libdeflate's level 6, zlib's default: a file about the size Word and other writers make
// (the main part of a 2,000-page note 111 KB against the fastest level's 160 KB), for some
// 4 ms more at 2,000 pages and 0.3 ms at 100, which no one notices on a save.
constexpr int kDeflateLevel = 6;
// Below this a part's output room is not worth saving.
constexpr size_t kSmallPart = 64 * 1024;

struct CompressorFreer {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void Put16(std::string& out, uint64_t value) {
  const char b[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  out.append(b, 2);
}
void Put32(std::string& out, uint64_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

struct Written {
  const std::string* name;
  uint16_t method;
  uint32_t crc;
  uint64_t comp_size;
  uint64_t size;
  uint64_t offset;
};

// The header fields a local header and a central directory record share, from the version
// needed to the name's length.
void PutCommon(std::string& out, const Written& entry, uint16_t flags) {
  Put16(out, kVersionNeeded);
  Put16(out, flags);
  Put16(out, entry.method);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, entry.crc);
  Put32(out, entry.comp_size);
  Put32(out, entry.size);
  Put16(out, entry.name->size());
  Put16(out, 0);  // extra field
}

uint16_t FlagsFor(const std::string& name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return kUtf8NameFlag;
  }
  return 0;
}

constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

void CheckFits(uint64_t value) {
  if (value > kMax32) Fail("the package is larger than a zip without ZIP64 holds");
}

}  // namespace

std::string Package::WriteBytes(Compression compression) const {
  std::vector<const Part*> order;
  order.reserve(parts_.size());
  for (const Part& part : parts_) {
    if (SamePartName(part.name, kContentTypesPartName))
      order.insert(order.begin(), &part);
    else
      order.push_back(&part);
  }
  if (order.size() > 0xFFFF) Fail("more parts than a zip without ZIP64 holds");

  // One compressor per thread, kept from save to save: its tables take several hundred
  // kilobytes, and allocating them anew for every save has the system hand out and zero
  // that much fresh memory each time.
  thread_local std::unique_ptr<libdeflate_compressor, CompressorFreer> compressor;
  std::string out;
  std::vector<Written> written;
  written.reserve(order.size());
  for (const Part* part : order) {
    if (part->name.size() > 0xFFFF) Fail("a part name too long for a zip");
    Written entry{&part->name, kStored, 0, 0, part->bytes.size(), out.size()};
    CheckFits(entry.size);
    CheckFits(entry.offset);
    const uint16_t flags = FlagsFor(part->name);
    const size_t header = 30 + part->name.size();
    // Kept as read: written back as it came, whatever the compression asked for, unless a
    // stored copy is asked for and the entry was deflated.
    const bool as_read = part->packed && (compression == Compression::kDeflate || part->as_read.method == kStored);
    if (as_read) {
      entry.method = part->as_read.method;
      entry.crc = part->as_read.crc;
      const std::string& data = entry.method == kStored ? part->bytes : part->as_read.deflated;
      entry.comp_size = data.size();
      CheckFits(out.size() + header + data.size());
      out.reserve(out.size() + header + data.size());
      Put32(out, 0x04034b50);
      PutCommon(out, entry, flags);
      out += part->name;
      out += data;
    } else {
      entry.crc = part->packed ? part->as_read.crc : libdeflate_crc32(0, part->bytes.data(), part->bytes.size());
      // The local header is filled in once the data's compressed size is known.
      const size_t start = out.size();
      out.resize(start + header);
      bool deflated = false;
      if (compression == Compression::kDeflate && !part->bytes.empty()) {
        if (!compressor) {
          compressor.reset(libdeflate_alloc_compressor(kDeflateLevel));
          if (!compressor) Fail("out of memory");
        }
        // Compressed data no smaller than the part is not worth it: the part is stored.
        const size_t full = part->bytes.size() - 1;
        // A long XML part deflates to a small fraction of itself: it is tried in a third of
        // the room first, and only what does not fit there is deflated again in full room.
        // The room is left unwritten (no zeros), so that only what the data fills of it
        // takes memory: not a buffer as large as the part beside the zip being written.
        const bool xml = part->name.ends_with(".xml") || part->name.ends_with(".rels");
        size_t room = xml && full > kSmallPart ? full / 3 : full;
        size_t size = 0;
        std::unique_ptr<char[]> data;
        while (room != 0) {
          data = std::make_unique_for_overwrite<char[]>(room);
          size = libdeflate_deflate_compress(compressor.get(), part->bytes.data(), part->bytes.size(), data.get(),
                                             room);
          if (size != 0 || room == full) break;
          room = full;
        }
        if (size != 0) {
          out.append(data.get(), size);
          entry.method = kDeflated;
          entry.comp_size = size;
          deflated = true;
        }
      }
      if (!deflated) {
        entry.comp_size = part->bytes.size();
        out += part->bytes;
      }
      CheckFits(out.size());
      std::string local;
      local.reserve(header);
      Put32(local, 0x04034b50);
      PutCommon(local, entry, flags);
      local += part->name;
      std::memcpy(out.data() + start, local.data(), header);
    }
    written.push_back(entry);
  }

  const uint64_t directory_start = out.size();
  for (const Written& entry : written) {
    Put32(out, 0x02014b50);
    Put16(out, kVersionNeeded);  // made by: MS-DOS attributes, version 2.0
    PutCommon(out, entry, FlagsFor(*entry.name));
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, entry.offset);
    out += *entry.name;
  }
  const uint64_t directory_size = out.size() - directory_start;
  CheckFits(out.size());
  Put32(out, 0x06054b50);
  Put16(out, 0);  // this disk
  Put16(out, 0);  // the directory's disk
  Put16(out, written.size());
  Put16(out, written.size());
  Put32(out, directory_size);
  Put32(out, directory_start);
  Put16(out, 0);  // comment
  return out;
}

void Package::WriteFile(const std::filesystem::path& path) const {
  std::string bytes;
  try {
    bytes = WriteBytes();
  } catch (const SaveError& error) {
    throw SaveError(error.reason(), path, error.detail());
  } catch (const std::bad_alloc&) {
    throw SaveError(ErrorReason::kWriteFailed, path, "out of memory");
  }
  WriteFileAtomically(path, bytes);
}

}  // namespace word::package
