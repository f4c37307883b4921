#include "bench/floor_round_trip.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

uint32_t Read32(const std::string& bytes, size_t at) {
  if (at + 4 > bytes.size()) throw std::runtime_error("zip: truncated");
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;  // the zip format and the machine are both little-endian
}
uint16_t Read16(const std::string& bytes, size_t at) {
  if (at + 2 > bytes.size()) throw std::runtime_error("zip: truncated");
  uint16_t value;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}
void Put32(std::string& out, uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }
void Put16(std::string& out, uint16_t value) { out.append(reinterpret_cast<const char*>(&value), 2); }

struct Entry {
  std::string name;
  std::string deflated;
  uint32_t crc = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

struct Deflaters {
  explicit Deflaters(int level) : deflate(libdeflate_alloc_compressor(level), libdeflate_free_compressor) {}
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflate{
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflate;
};

std::vector<Entry> ReadEntries(const std::string& zip, Deflaters& deflaters) {
  size_t end = zip.size() < 22 ? std::string::npos : zip.size() - 22;
  while (end != std::string::npos && Read32(zip, end) != 0x06054b50) end = end == 0 ? std::string::npos : end - 1;
  if (end == std::string::npos) throw std::runtime_error("zip: no end of central directory");
  const uint16_t count = Read16(zip, end + 10);
  size_t at = Read32(zip, end + 16);
  std::vector<Entry> entries;
  std::string plain;
  for (uint16_t i = 0; i < count; ++i) {
    if (Read32(zip, at) != 0x02014b50) throw std::runtime_error("zip: bad central directory");
    const uint16_t method = Read16(zip, at + 10);
    const uint32_t packed = Read32(zip, at + 20);
    const uint32_t size = Read32(zip, at + 24);
    const uint16_t name_length = Read16(zip, at + 28);
    const size_t local = Read32(zip, at + 42);
    Entry entry;
    entry.name = zip.substr(at + 46, name_length);
    entry.size = size;
    at += 46 + name_length + Read16(zip, at + 30) + Read16(zip, at + 32);

    const size_t data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
    if (data + packed > zip.size()) throw std::runtime_error("zip: truncated entry");
    plain.resize(size);
    if (method == 8) {
      if (libdeflate_deflate_decompress(deflaters.inflate.get(), zip.data() + data, packed, plain.data(), size,
                                        nullptr) != LIBDEFLATE_SUCCESS) {
        throw std::runtime_error("zip: bad deflate stream");
      }
    } else if (method == 0 && packed == size) {
      std::memcpy(plain.data(), zip.data() + data, size);
    } else {
      throw std::runtime_error("zip: unknown method");
    }
    entry.crc = libdeflate_crc32(0, plain.data(), plain.size());
    entry.deflated.resize(libdeflate_deflate_compress_bound(deflaters.deflate.get(), plain.size()));
    entry.deflated.resize(libdeflate_deflate_compress(deflaters.deflate.get(), plain.data(), plain.size(),
                                                      entry.deflated.data(), entry.deflated.size()));
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string WriteZip(std::vector<Entry>& entries) {
  std::string out;
  for (Entry& e : entries) {
    e.offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 8);
    Put32(out, 0);  // time and date
    Put32(out, e.crc);
    Put32(out, static_cast<uint32_t>(e.deflated.size()));
    Put32(out, e.size);
    Put16(out, static_cast<uint16_t>(e.name.size()));
    Put16(out, 0);
    out += e.name;
    out += e.deflated;
  }
  const auto directory = static_cast<uint32_t>(out.size());
  for (const Entry& e : entries) {
    Put32(out, 0x02014b50);
    Put16(out, 20);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, e.crc);
    Put32(out, static_cast<uint32_t>(e.deflated.size()));
    Put32(out, e.size);
    Put16(out, static_cast<uint16_t>(e.name.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, e.offset);
    out += e.name;
  }
  const auto directory_size = static_cast<uint32_t>(out.size()) - directory;
  Put32(out, 0x06054b50);
  Put32(out, 0);
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put32(out, directory_size);
  Put32(out, directory);
  Put16(out, 0);
  return out;
}

}  // namespace

void FloorRoundTrip(const std::filesystem::path& from, const std::filesystem::path& to, int level) {
  std::ifstream in(from, std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Deflaters deflaters(level);
  std::vector<Entry> entries = ReadEntries(zip, deflaters);
  const std::string out = WriteZip(entries);
  std::ofstream(to, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace bench
