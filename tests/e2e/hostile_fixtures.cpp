#include "tests/e2e/hostile_fixtures.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

Listing ListFiles(const fs::path& root) {
  Listing listing;
  std::error_code error;
  // Error codes throughout: a case may leave a symlink loop or an unreadable file.
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    FileState state{status.type(), 0, {}};
    std::error_code ignored;
    if (status.type() == fs::file_type::regular) state.size = fs::file_size(it->path(), ignored);
    if (status.type() != fs::file_type::symlink) state.modified = fs::last_write_time(it->path(), ignored);
    listing[fs::relative(it->path(), root, ignored).string()] = state;
  }
  if (error) throw std::runtime_error("cannot list " + root.string() + ": " + error.message());
  return listing;
}

std::string Describe(const Listing& listing) {
  std::string text;
  for (const auto& [name, state] : listing) {
    text += name + " (" + std::to_string(static_cast<int>(state.type)) + ", " + std::to_string(state.size) +
            " bytes, " + std::to_string(state.modified.time_since_epoch().count()) + ")\n";
  }
  return text;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// --- LibreOffice ---

std::optional<fs::path> FindSoffice() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  const std::string folders = path;
  for (size_t from = 0; from <= folders.size();) {
    const size_t to = std::min(folders.find(':', from), folders.size());
    const fs::path candidate = fs::path(folders.substr(from, to - from)) / "soffice";
    std::error_code ignored;
    if (to > from && fs::exists(candidate, ignored)) return candidate;
    from = to + 1;
  }
  return std::nullopt;
}

std::string ConvertToText(const fs::path& soffice, const std::vector<fs::path>& files, const fs::path& work) {
  auto quoted = [](const fs::path& p) {
    std::string q = "'";
    for (char ch : p.string()) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
  };
  // Bounded: a converter that hangs fails the test instead of stalling the run.
  std::string command = "timeout 240 " + quoted(soffice) + " --headless --norestore -env:UserInstallation=file://" +
                        (work / "profile").string() + " --convert-to txt:Text --outdir " + quoted(work / "txt");
  for (const fs::path& file : files) command += " " + quoted(file);
  command += " > " + quoted(work / "conversion.log") + " 2>&1";
  if (std::system(command.c_str()) != 0) return command + "\n" + ReadBytes(work / "conversion.log");
  return "";
}

bool ExitIfSkipRequested() {
  if (const char* code = std::getenv("DOLMET_SKIP_RETURN_CODE")) std::exit(std::atoi(code));
  return false;
}

// --- zips ---

std::string MainPartXml(std::string_view body_xml) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
         std::string(body_xml) + "</w:body></w:document>";
}

Entries WithMainPart(std::string_view document_xml) {
  Entries entries = MinimalDocument();
  for (Entry& entry : entries) {
    if (entry.name == "word/document.xml") entry.bytes = document_xml;
  }
  return entries;
}

Entries MinimalDocument(std::string_view text) {
  return {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", MainPartXml("<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>")},
  };
}

namespace {

// A source of `size` zero bytes that never holds them all: a bomb's payload is
// inflated-size bytes, and the fixture must not need that much memory.
struct Zeros {
  uint64_t size;
  uint64_t offset = 0;
};

zip_int64_t ZerosCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  Zeros& zeros = *static_cast<Zeros*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN: zeros.offset = 0; return 0;
    case ZIP_SOURCE_READ: {
      const uint64_t n = std::min<uint64_t>(length, zeros.size - zeros.offset);
      std::memset(data, 0, n);
      zeros.offset += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = zeros.size;
      st->mtime = 0;
      st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    case ZIP_SOURCE_FREE: delete &zeros; return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
  }
}

[[noreturn]] void Fail(const std::string& what, zip_t* archive) {
  throw std::runtime_error("libzip: " + what + ": " + (archive ? zip_strerror(archive) : ""));
}

}  // namespace

std::string MakeZip(const Entries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw std::runtime_error("libzip: buffer");
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("libzip: open");
  for (const Entry& entry : entries) {
    zip_source_t* source = entry.zeros ? zip_source_function(archive, ZerosCallback, new Zeros{entry.zeros})
                                       : zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) Fail("source", archive);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      Fail("add " + entry.name, archive);
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, i, entry.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, entry.zeros ? 9 : 0) != 0)
      Fail("compression", archive);
    zip_file_set_mtime(archive, i, 0, 0);
    if (entry.password && zip_file_set_encryption(archive, i, ZIP_EM_TRAD_PKWARE, entry.password) != 0)
      Fail("encryption", archive);
  }
  if (zip_close(archive) != 0) Fail("close", archive);

  std::string bytes;
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) throw std::runtime_error("libzip: reopen");
  bytes.resize(st.size);
  const zip_int64_t got = zip_source_read(buffer, bytes.data(), st.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) throw std::runtime_error("libzip: read back");
  return bytes;
}

namespace {

uint32_t Read32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t Read16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}
void Write32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Write16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Write64(std::string& s, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string PatchZip(std::string zip, std::string_view name, ZipField field, uint32_t value) {
  // A local file header and a central directory record hold the same fields at
  // different offsets; the two sizes follow the CRC in both.
  struct Header {
    uint32_t signature;
    size_t name_length, name, method, crc;
  };
  constexpr Header kHeaders[] = {{0x04034b50, 26, 30, 8, 14}, {0x02014b50, 28, 46, 10, 16}};
  int patched = 0;
  for (size_t at = 0; at + 46 <= zip.size(); ++at) {
    const uint32_t signature = Read32(zip, at);
    for (const Header& header : kHeaders) {
      if (signature != header.signature) continue;
      const uint16_t name_length = Read16(zip, at + header.name_length);
      if (zip.compare(at + header.name, name_length, name) != 0 || name_length != name.size()) continue;
      if (field == ZipField::kMethod) {
        Write16(zip, at + header.method, static_cast<uint16_t>(value));
      } else {
        Write32(zip,
                at + header.crc +
                    (field == ZipField::kCrc              ? 0
                     : field == ZipField::kCompressedSize ? 4
                                                          : 8),
                value);
      }
      ++patched;
    }
  }
  if (patched != 2) throw std::runtime_error("PatchZip: entry not found twice: " + std::string(name));
  return zip;
}

// --- compound files (version 3: 512-byte sectors, no mini stream) ---

std::string MakeCompoundFile(const std::vector<std::u16string>& stream_names, uint32_t stream_size) {
  constexpr uint32_t kSector = 512, kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
  constexpr uint32_t kNoStream = 0xFFFFFFFF;
  // Streams below the mini stream cutoff would live in the mini stream; round up
  // so that every stream has sectors of its own.
  if (stream_size != 0 && stream_size < 4096) stream_size = 4096;
  const uint32_t entries = static_cast<uint32_t>(stream_names.size()) + 1;
  const uint32_t directory_sectors = (entries + 3) / 4;
  const uint32_t sectors_per_stream = (stream_size + kSector - 1) / kSector;
  const uint32_t total = 1 + directory_sectors + sectors_per_stream * static_cast<uint32_t>(stream_names.size());
  if (total > kSector / 4) throw std::runtime_error("MakeCompoundFile: more than one FAT sector");

  std::string file(kSector * (1 + total), '\0');
  // Header.
  std::memcpy(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  Write16(file, 24, 0x003E);
  Write16(file, 26, 0x0003);
  Write16(file, 28, 0xFFFE);
  Write16(file, 30, 9);
  Write16(file, 32, 6);
  Write32(file, 44, 1);  // FAT sectors
  Write32(file, 48, 1);  // first directory sector
  Write32(file, 56, 4096);
  Write32(file, 60, kEnd);
  Write32(file, 68, kEnd);
  Write32(file, 76, 0);  // the FAT is sector 0
  for (uint32_t i = 1; i < 109; ++i) Write32(file, 76 + 4 * i, kFree);

  auto sector = [&](uint32_t n) { return static_cast<size_t>(kSector) * (n + 1); };
  // FAT: sector 0 is the FAT itself, then the directory chain, then each stream's chain.
  for (uint32_t i = 0; i < kSector / 4; ++i) Write32(file, sector(0) + 4 * i, kFree);
  Write32(file, sector(0), kFatSector);
  uint32_t next = 1;
  auto chain = [&](uint32_t count) {
    const uint32_t first = next;
    for (uint32_t i = 0; i < count; ++i, ++next) Write32(file, sector(0) + 4 * next, i + 1 == count ? kEnd : next + 1);
    return count ? first : kEnd;
  };
  const uint32_t directory = chain(directory_sectors);
  (void)directory;

  auto write_entry = [&](uint32_t id, std::u16string_view name, uint8_t type, uint32_t right, uint32_t child,
                         uint32_t start, uint32_t size) {
    const size_t at = sector(1) + 128 * id;
    for (size_t i = 0; i < name.size() && i < 31; ++i) Write16(file, at + 2 * i, name[i]);
    Write16(file, at + 64, static_cast<uint16_t>(2 * (std::min<size_t>(name.size(), 31) + 1)));
    file[at + 66] = static_cast<char>(type);
    file[at + 67] = 1;  // black
    Write32(file, at + 68, kNoStream);
    Write32(file, at + 72, right);
    Write32(file, at + 76, child);
    Write32(file, at + 116, start);
    Write64(file, at + 120, size);
  };
  write_entry(0, u"Root Entry", 5, kNoStream, stream_names.empty() ? kNoStream : 1, kEnd, 0);
  for (uint32_t i = 0; i < stream_names.size(); ++i) {
    const uint32_t start = chain(sectors_per_stream);
    const uint32_t right = i + 1 < stream_names.size() ? i + 2 : kNoStream;
    write_entry(i + 1, stream_names[i], 2, right, kNoStream, start, stream_size);
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(sector(start == kEnd ? 0 : start)),
                start == kEnd ? 0 : stream_size, '\x5A');
  }
  for (uint32_t id = entries; id < directory_sectors * 4; ++id) {
    const size_t at = sector(1) + 128 * id;
    Write32(file, at + 68, kNoStream);
    Write32(file, at + 72, kNoStream);
    Write32(file, at + 76, kNoStream);
  }
  return file;
}

}  // namespace e2e
