// Package::ReadFile / ReadBytes: recognising a Word document by its bytes and unpacking it
// within the limits.
#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>

#include "platform/word/package/compound_file.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/internal/part_name.h"
#include "platform/word/package/internal/zip_directory.h"
#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"

namespace word::package {

// The reader hands each part over with the entry it came from.
struct PackageReading {
  using Packed = Package::Packed;
  static void Add(Package& package, const std::string& name, std::string bytes, std::optional<Packed> as_read) {
    package.Set(name, std::move(bytes));
    if (as_read) {
      Package::Part& part = package.parts_.back();
      part.packed = true;
      part.as_read = std::move(*as_read);
    }
  }
  // The main part, found from the package relationships the reader has just parsed.
  static std::string FindMainPart(const Package& package, const std::vector<Relationship>& relationships) {
    package.main_part_ = package.MainPartAmong(relationships);
    return *package.main_part_;
  }
};

namespace {

constexpr std::string_view kZipLocalHeader("PK\x03\x04", 4);
constexpr std::string_view kZipEmptyArchive("PK\x05\x06", 4);

constexpr size_t kChunk = 64 * 1024;
// What is reserved up front for a part, however large it says it is.
constexpr uint64_t kMaxReserve = 16ull << 20;

// The main parts a WordprocessingML document may have (document, template, with macros).
constexpr std::string_view kWordMainContentTypes[] = {
    kDocumentMainContentType,
    kTemplateMainContentType,
    kMacroEnabledDocumentMainContentType,
    kMacroEnabledTemplateMainContentType,
};

// A compound file is either a password-protected OOXML document (its streams are
// EncryptionInfo and EncryptedPackage), a binary Word document (WordDocument) or something
// else.
[[noreturn]] void RejectCompoundFile(std::string_view bytes) {
  const std::vector<std::u16string> streams = RootStreamNames(bytes).value_or(std::vector<std::u16string>{});
  if (HoldsRootStream(streams, u"EncryptionInfo") || HoldsRootStream(streams, u"EncryptedPackage")) {
    throw PackageError(ErrorReason::kPasswordProtected, {});
  }
  if (HoldsRootStream(streams, u"WordDocument")) throw PackageError(ErrorReason::kLegacyWordDocument, {});
  throw PackageError(ErrorReason::kNotWordDocument, {});
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

ErrorReason ReasonOfZipError(int code) {
  switch (code) {
    case ZIP_ER_CRC: return ErrorReason::kCrcError;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP: return ErrorReason::kEncryptedEntry;
    case ZIP_ER_COMPNOTSUPP: return ErrorReason::kUnsupportedCompression;
    case ZIP_ER_MEMORY: return ErrorReason::kTooLarge;
    default: return ErrorReason::kDamaged;
  }
}

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

struct DecompressorFreer {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

struct Entry {
  zip_uint64_t index;
  std::string name;
  zip_uint64_t size;
  zip_uint64_t comp_size;
  uint16_t method;
  uint32_t crc;
};

// A part name must name a part inside the package: written back, or unpacked by another
// program, an empty name, a Windows separator or a ".." above the root would mean something
// else or a file outside it.
bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos) return false;
  int depth = 0;
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment == "..") {
      if (--depth < 0) return false;
    } else if (!segment.empty() && segment != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

// A bomb needs both: many bytes out, and far more out than came in.
bool LooksLikeBomb(uint64_t inflated, uint64_t compressed, const Limits& limits) {
  return inflated > limits.ratio_floor && inflated / std::max<uint64_t>(compressed, 1) >= limits.max_compression_ratio;
}

std::vector<Entry> ListEntries(zip_t* archive, size_t archive_size, const Limits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw PackageError(ErrorReason::kDamaged, {});
  if (static_cast<uint64_t>(count) > limits.max_parts) {
    throw PackageError(ErrorReason::kTooLarge, {}, {}, std::to_string(count) + " entries");
  }
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(count));
  std::unordered_set<std::string> keys;
  uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, i, 0, &st) != 0) {
      throw PackageError(ErrorReason::kDamaged, {}, {}, ZipErrorText(zip_get_error(archive)));
    }
    const zip_uint64_t needed =
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if ((st.valid & needed) != needed || st.name == nullptr) {
      throw PackageError(ErrorReason::kDamaged, {});
    }
    std::string name = st.name;
    if (!IsSafeEntryName(name)) throw PackageError(ErrorReason::kBadPartName, {}, name);
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      throw PackageError(ErrorReason::kEncryptedEntry, {}, name);
    }
    if (!name.empty() && name.back() == '/') continue;  // a folder, not a part
    if (!zip_compression_method_supported(st.comp_method, 0)) {
      throw PackageError(ErrorReason::kUnsupportedCompression, {}, name);
    }
    if (st.size > limits.max_part_size) {
      throw PackageError(ErrorReason::kTooLarge, {}, name, std::to_string(st.size) + " bytes");
    }
    total += st.size;
    if (total > limits.max_total_uncompressed) {
      throw PackageError(ErrorReason::kTooLarge, {}, name, "total size");
    }
    if (LooksLikeBomb(st.size, st.comp_size, limits)) {
      throw PackageError(ErrorReason::kTooLarge, {}, name, "compression ratio");
    }
    // Many parts each too small to count can still add up to one.
    if (LooksLikeBomb(total, archive_size, limits)) {
      throw PackageError(ErrorReason::kTooLarge, {}, {}, "compression ratio of the package");
    }
    if (!keys.insert(PartKey(name)).second) {
      throw PackageError(ErrorReason::kDamaged, {}, name, "duplicate part");
    }
    entries.push_back(Entry{i, std::move(name), st.size, st.comp_size, st.comp_method, st.crc});
  }
  return entries;
}

// A failure libzip reports while opening or reading an entry, under the reason its code maps to.
[[noreturn]] void ThrowLibzipError(zip_error_t* error, const Entry& entry) {
  throw PackageError(ReasonOfZipError(zip_error_code_zip(error)), {}, entry.name, ZipErrorText(error));
}

[[noreturn]] void ThrowZipError(ErrorReason reason, int code, const Entry& entry) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const std::string text = ZipErrorText(&error);
  zip_error_fini(&error);
  throw PackageError(reason, {}, entry.name, text);
}

// Inflates one entry in chunks through libzip, for the compression methods other than
// deflate. The declared size has passed the limits; the bytes actually produced are held to
// it, so a size that lies stops the inflation at once.
std::string ReadEntryThroughLibzip(zip_t* archive, const Entry& entry) {
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, entry.index, 0));
  if (!file) {
    ThrowLibzipError(zip_get_error(archive), entry);
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(std::min<uint64_t>(entry.size, kMaxReserve)));
  char chunk[kChunk];
  while (true) {
    const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      ThrowLibzipError(zip_file_get_error(file.get()), entry);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<uint64_t>(got) > entry.size) {
      throw PackageError(ErrorReason::kDamaged, {}, entry.name, "more data than the declared size");
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  if (bytes.size() != entry.size) {
    throw PackageError(ErrorReason::kDamaged, {}, entry.name, "less data than the declared size");
  }
  return bytes;
}

// A stored or deflated entry: its bytes as they are in the file, inflated here at once into a
// buffer of the declared size, which has passed the limits. Inflation stops where that buffer
// is full, so a size that lies costs nothing; the result must fill it exactly and match the
// directory's CRC, as libzip would check.
std::string ReadEntry(zip_t* archive, const Entry& entry, size_t archive_size, libdeflate_decompressor* decompressor,
                      std::optional<PackageReading::Packed>& as_read) {
  if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE) {
    return ReadEntryThroughLibzip(archive, entry);
  }
  if (entry.comp_size > archive_size) {
    ThrowZipError(ErrorReason::kDamaged, ZIP_ER_INCONS, entry);
  }
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, entry.index, ZIP_FL_COMPRESSED));
  if (!file) {
    ThrowLibzipError(zip_get_error(archive), entry);
  }
  std::string raw(static_cast<size_t>(entry.comp_size), '\0');
  size_t filled = 0;
  while (filled < raw.size()) {
    const zip_int64_t got = zip_fread(file.get(), raw.data() + filled, raw.size() - filled);
    if (got < 0) {
      ThrowLibzipError(zip_file_get_error(file.get()), entry);
    }
    if (got == 0) ThrowZipError(ErrorReason::kDamaged, ZIP_ER_EOF, entry);
    filled += static_cast<size_t>(got);
  }
  // A stored entry's raw bytes are its data, and libzip checks their CRC even when they are
  // asked for raw: the read that meets their end gives its verdict, so they are not summed a
  // second time here.
  if (entry.method == ZIP_CM_STORE) {
    char past_end;
    const zip_int64_t got = zip_fread(file.get(), &past_end, 1);
    if (got < 0) {
      ThrowLibzipError(zip_file_get_error(file.get()), entry);
    }
    if (got != 0) throw PackageError(ErrorReason::kDamaged, {}, entry.name, "more data than the declared size");
  }

  std::string bytes;
  if (entry.method == ZIP_CM_STORE) {
    if (raw.size() > entry.size) {
      throw PackageError(ErrorReason::kDamaged, {}, entry.name, "more data than the declared size");
    }
    bytes = std::move(raw);
    raw.clear();
  } else {
    bytes.resize(static_cast<size_t>(entry.size));
    size_t produced = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress(decompressor, raw.data(), raw.size(), bytes.data(), bytes.size(), &produced);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
      throw PackageError(ErrorReason::kDamaged, {}, entry.name, "more data than the declared size");
    }
    if (result != LIBDEFLATE_SUCCESS) ThrowZipError(ErrorReason::kDamaged, ZIP_ER_ZLIB, entry);
    bytes.resize(produced);
  }
  // As libzip does at the end of the data: the CRC before the size.
  if (entry.method != ZIP_CM_STORE && libdeflate_crc32(0, bytes.data(), bytes.size()) != entry.crc) {
    ThrowZipError(ErrorReason::kCrcError, ZIP_ER_CRC, entry);
  }
  if (bytes.size() != entry.size) {
    throw PackageError(ErrorReason::kDamaged, {}, entry.name, "less data than the declared size");
  }
  as_read = PackageReading::Packed{entry.method, std::move(raw), entry.crc};
  return bytes;
}

bool IsXmlContentType(std::string_view type) { return type.ends_with("+xml") || type.ends_with("/xml"); }

// The package is a Word document: content types, the package relationships, a main part of a
// WordprocessingML type; no part carries a DTD, and the parts parsed here and at once by the
// engine (relationships, the main part) are well-formed.
void Validate(const Package& package, const Limits& limits, Package::MainPartCheck main_check) {
  const std::string* types = package.Find(kContentTypesPartName);
  if (!types) throw PackageError(ErrorReason::kNotWordDocument, {}, {}, "no [Content_Types].xml");
  if (types->empty()) {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(kContentTypesPartName), "empty");
  }
  // Parsed here, once for the whole open: a malformed one is refused before any part is
  // looked at, and the package keeps the table for every later lookup.
  (void)package.ContentType(kContentTypesPartName);

  // The package relationships are parsed once, here, with the limits: checking them and
  // reading them is one parse, and the main part they name is kept.
  std::optional<std::vector<Relationship>> package_relationships;
  for (const std::string& name : package.Names()) {
    if (name == kContentTypesPartName) continue;
    if (name == kPackageRelationshipsPartName) {
      package_relationships = ParseRelationships(package.Get(name), name, limits);
    } else if (name.ends_with(".rels")) {
      CheckXmlSafe(package.Get(name), name, limits);
    } else if (IsXmlContentType(package.ContentType(name))) {
      CheckXmlPrologSafe(package.Get(name), name);
    }
  }
  if (!package.Has(kPackageRelationshipsPartName)) {
    throw PackageError(ErrorReason::kMainPartMissing, {}, {}, "no _rels/.rels");
  }
  const std::string main = package_relationships ? PackageReading::FindMainPart(package, *package_relationships)
                                                 : package.MainDocumentPartName();
  const std::string type = package.ContentType(main);
  if (std::find(std::begin(kWordMainContentTypes), std::end(kWordMainContentTypes), type) ==
      std::end(kWordMainContentTypes)) {
    throw PackageError(ErrorReason::kNotWordDocument, {}, main, type);
  }
  // Its prolog has been scanned for a DTD above, as every XML part's has.
  if (main_check == Package::MainPartCheck::kParse) CheckXmlSafe(package.Get(main), main, limits);
}

Package Unpack(std::string_view bytes, const Limits& limits) {
  if (bytes.empty()) throw PackageError(ErrorReason::kEmpty, {});
  if (bytes.size() > limits.max_file_size) throw PackageError(ErrorReason::kTooLarge, {});
  if (IsCompoundFile(bytes)) RejectCompoundFile(bytes);
  if (bytes.starts_with(kZipEmptyArchive)) {
    throw PackageError(ErrorReason::kNotWordDocument, {}, {}, "empty archive");
  }
  if (!bytes.starts_with(kZipLocalHeader)) throw PackageError(ErrorReason::kNotZip, {});
  // libzip allocates a record for every entry the directory declares before we can count
  // them, so a directory of millions of tiny entries is refused from its end record first.
  if (const std::optional<uint64_t> count = DeclaredEntryCount(bytes); count && *count > limits.max_parts) {
    throw PackageError(ErrorReason::kTooLarge, {}, {}, std::to_string(*count) + " entries");
  }
  if (SomeEntryNameHoldsNul(bytes)) throw PackageError(ErrorReason::kBadPartName, {});

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    const std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    throw PackageError(ErrorReason::kTooLarge, {}, {}, text);
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    const std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    // It began like a zip, so whatever libzip could not read is damage, typically truncation.
    throw PackageError(ErrorReason::kDamaged, {}, {}, text);
  }
  zip_error_fini(&error);

  std::unique_ptr<libdeflate_decompressor, DecompressorFreer> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  Package package;
  for (Entry& entry : ListEntries(archive.get(), bytes.size(), limits)) {
    std::optional<PackageReading::Packed> as_read;
    std::string part = ReadEntry(archive.get(), entry, bytes.size(), decompressor.get(), as_read);
    PackageReading::Add(package, entry.name, std::move(part), std::move(as_read));
  }
  return package;
}

}  // namespace

Package Package::ReadBytes(std::string_view bytes, const Limits& limits, const std::filesystem::path& path,
                           MainPartCheck main_part_check) {
  try {
    Package package = Unpack(bytes, limits);
    Validate(package, limits, main_part_check);
    return package;
  } catch (const PackageError& error) {
    if (path.empty()) throw;
    throw error.WithPath(path);
  } catch (const std::bad_alloc&) {
    // Within the limits memory should suffice; if it does not, the file is still too large.
    throw PackageError(ErrorReason::kTooLarge, path, {}, "out of memory");
  }
}

Package Package::ReadFile(const std::filesystem::path& path, const Limits& limits, MainPartCheck main_part_check) {
  const std::string bytes = ReadWholeFileReadOnly(path, limits.max_file_size);
  return ReadBytes(bytes, limits, path, main_part_check);
}

}  // namespace word::package
