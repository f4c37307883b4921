#include "tests/platform/word/package/fixtures.h"

#include "tests/support/compound_file_builder.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace word::package::testing {

Entries MinimalDocument() {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (int i = 0; i < 64; ++i) png.push_back(static_cast<char>(i * 37));
  return {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Default Extension=\"png\" ContentType=\"image/png\"/>"
       "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
       "2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
       "</Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
       "<w:body>\n  <w:p><w:r><w:t xml:space=\"preserve\"> Привет, </w:t></w:r>"
       "<w:r><w:t>мир</w:t></w:r></w:p>\n</w:body></w:document>"},
      {"word/_rels/document.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
       "2006/relationships/styles\" Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
       "2006/relationships/image\" Target=\"media/image1.png\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
       "2006/relationships/hyperlink\" Target=\"https://example.org/a\" "
       "TargetMode=\"External\"/>"
       "</Relationships>"},
      {"word/styles.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
       "  <!-- kept as written -->\n</w:styles>\n"},
      {"word/media/image1.png", png},
  };
}

Entries With(Entries entries, std::string_view name, const char* bytes) {
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
  if (bytes == nullptr) {
    if (it != entries.end()) entries.erase(it);
  } else if (it != entries.end()) {
    it->second = bytes;
  } else {
    entries.emplace_back(std::string(name), bytes);
  }
  return entries;
}

std::string MakeZip(const Entries& entries, bool store) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("zip_open_from_source");
  for (const auto& [name, bytes] : entries) {
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, 0);
    if (index < 0) {
      zip_source_free(data);
      zip_discard(archive);
      zip_source_free(buffer);
      throw std::runtime_error("zip_file_add: " + name);
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
  zip_stat_t st;
  zip_stat_init(&st);
  zip_source_stat(buffer, &st);
  std::string bytes(static_cast<size_t>(st.size), '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

namespace {

uint16_t Read16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void Write32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Write16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

std::string PatchZip(std::string zip, std::string_view name, ZipField field, uint32_t value) {
  // Local header: fields at 6 (flags), 14 (crc), 18, 22; name length 26, name at 30.
  // Central directory: 8 (flags), 16 (crc), 20, 24; name length 28, name at 46.
  struct Layout {
    std::string_view signature;
    size_t flags, crc, name_length, name;
  };
  const Layout layouts[] = {{std::string_view("PK\x03\x04", 4), 6, 14, 26, 30},
                            {std::string_view("PK\x01\x02", 4), 8, 16, 28, 46}};
  int patched = 0;
  for (const Layout& layout : layouts) {
    for (size_t at = zip.find(layout.signature); at != std::string::npos; at = zip.find(layout.signature, at + 1)) {
      const uint16_t length = Read16(zip, at + layout.name_length);
      if (std::string_view(zip).substr(at + layout.name, length) != name) continue;
      switch (field) {
        case ZipField::kCrc: Write32(zip, at + layout.crc, value); break;
        case ZipField::kCompressedSize: Write32(zip, at + layout.crc + 4, value); break;
        case ZipField::kUncompressedSize: Write32(zip, at + layout.crc + 8, value); break;
        case ZipField::kFlags: Write16(zip, at + layout.flags, static_cast<uint16_t>(value)); break;
      }
      ++patched;
    }
  }
  if (patched != 2) throw std::runtime_error("PatchZip: entry not found twice");
  return zip;
}

std::string MakeCompoundFile(const std::vector<std::u16string>& stream_names) {
  dolmet::testing::CompoundFileBuilder builder;
  for (const std::u16string& name : stream_names) builder.Stream(name);
  return builder.Build();
}

std::filesystem::path ScratchFolder::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path file = path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::vector<std::string> ScratchFolder::Listing() const {
  std::vector<std::string> listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path())) {
    listing.push_back(std::filesystem::relative(entry.path(), path()).string());
  }
  std::sort(listing.begin(), listing.end());
  return listing;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace word::package::testing
