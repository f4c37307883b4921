// Package::ReadFile / ReadBytes: recognising a Word document by its bytes and unpacking it
// within the limits.
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>

#include "platform/word/package/content_types.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package.h"
#include "platform/word/package/part_name.h"
#include "platform/word/package/xml.h"
#include "platform/word/package/zip_directory.h"

namespace word::package {
namespace {

constexpr std::string_view kZipLocalHeader("PK\x03\x04", 4);
constexpr std::string_view kZipEmptyArchive("PK\x05\x06", 4);
constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

constexpr size_t kChunk = 64 * 1024;
// What is reserved up front for a part, however large it says it is.
constexpr uint64_t kMaxReserve = 16ull << 20;

// The main parts a WordprocessingML document may have (document, template, with macros).
constexpr std::string_view kWordMainContentTypes[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// A compound file is either a password-protected OOXML document (its streams are
// EncryptionInfo and EncryptedPackage), a binary Word document (WordDocument) or something
// else. Directory entry names are UTF-16LE, so a byte search for them is enough here.
[[noreturn]] void RejectCompoundFile(std::string_view bytes) {
  const auto holds = [&](std::string_view name) {
    return bytes.find(Utf16Le(name)) != std::string_view::npos;
  };
  if (holds("EncryptionInfo") || holds("EncryptedPackage")) {
    throw PackageError(ErrorReason::kPasswordProtected, {});
  }
  if (holds("WordDocument")) throw PackageError(ErrorReason::kLegacyWordDocument, {});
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

struct Entry {
  zip_uint64_t index;
  std::string name;
  zip_uint64_t size;
};

std::vector<Entry> ListEntries(zip_t* archive, const Limits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw PackageError(ErrorReason::kDamaged, {});
  if (static_cast<uint64_t>(count) > limits.max_parts) {
    throw PackageError(ErrorReason::kTooLarge, {}, {},
                       std::to_string(count) + " entries");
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
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & needed) != needed || st.name == nullptr) {
      throw PackageError(ErrorReason::kDamaged, {});
    }
    std::string name = st.name;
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
    if (st.size > limits.ratio_floor &&
        st.size / std::max<zip_uint64_t>(st.comp_size, 1) >= limits.max_compression_ratio) {
      throw PackageError(ErrorReason::kTooLarge, {}, name, "compression ratio");
    }
    if (!keys.insert(PartKey(name)).second) {
      throw PackageError(ErrorReason::kDamaged, {}, name, "duplicate part");
    }
    entries.push_back(Entry{i, std::move(name), st.size});
  }
  return entries;
}

// Inflates one entry in chunks. The declared size has passed the limits; the bytes actually
// produced are held to it, so a size that lies stops the inflation at once.
std::string ReadEntry(zip_t* archive, const Entry& entry) {
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, entry.index, 0));
  if (!file) {
    zip_error_t* error = zip_get_error(archive);
    throw PackageError(ReasonOfZipError(zip_error_code_zip(error)), {}, entry.name,
                       ZipErrorText(error));
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(std::min<uint64_t>(entry.size, kMaxReserve)));
  char chunk[kChunk];
  while (true) {
    const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      zip_error_t* error = zip_file_get_error(file.get());
      throw PackageError(ReasonOfZipError(zip_error_code_zip(error)), {}, entry.name,
                         ZipErrorText(error));
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<uint64_t>(got) > entry.size) {
      throw PackageError(ErrorReason::kDamaged, {}, entry.name,
                         "more data than the declared size");
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  if (bytes.size() != entry.size) {
    throw PackageError(ErrorReason::kDamaged, {}, entry.name, "less data than the declared size");
  }
  return bytes;
}

bool IsXmlContentType(std::string_view type) {
  return type.ends_with("+xml") || type.ends_with("/xml");
}

// The package is a Word document: content types, the package relationships, a main part of a
// WordprocessingML type; no part carries a DTD, and the parts parsed here and at once by the
// engine (relationships, the main part) are well-formed.
void Validate(const Package& package, const Limits& limits) {
  const std::string* types = package.Find(kContentTypesPartName);
  if (!types) throw PackageError(ErrorReason::kNotWordDocument, {}, {}, "no [Content_Types].xml");
  if (types->empty()) {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(kContentTypesPartName), "empty");
  }
  const ContentTypeTable table(*types);

  for (const std::string& name : package.Names()) {
    if (name == kContentTypesPartName) continue;
    if (name.ends_with(".rels")) {
      CheckXmlSafe(package.Get(name), name, limits);
    } else if (IsXmlContentType(table.Lookup(name))) {
      CheckXmlPrologSafe(package.Get(name), name);
    }
  }
  if (!package.Has("_rels/.rels")) {
    throw PackageError(ErrorReason::kMainPartMissing, {}, {}, "no _rels/.rels");
  }
  const std::string main = package.MainDocumentPartName();
  const std::string type = table.Lookup(main);
  if (std::find(std::begin(kWordMainContentTypes), std::end(kWordMainContentTypes), type) ==
      std::end(kWordMainContentTypes)) {
    throw PackageError(ErrorReason::kNotWordDocument, {}, main, type);
  }
  CheckXmlSafe(package.Get(main), main, limits);
}

Package Unpack(std::string_view bytes, const Limits& limits) {
  if (bytes.empty()) throw PackageError(ErrorReason::kEmpty, {});
  if (bytes.size() > limits.max_file_size) throw PackageError(ErrorReason::kTooLarge, {});
  if (bytes.starts_with(kCompoundFileMagic)) RejectCompoundFile(bytes);
  if (bytes.starts_with(kZipEmptyArchive)) {
    throw PackageError(ErrorReason::kNotWordDocument, {}, {}, "empty archive");
  }
  if (!bytes.starts_with(kZipLocalHeader)) throw PackageError(ErrorReason::kNotZip, {});
  // libzip allocates a record for every entry the directory declares before we can count
  // them, so a directory of millions of tiny entries is refused from its end record first.
  if (const std::optional<uint64_t> count = DeclaredEntryCount(bytes);
      count && *count > limits.max_parts) {
    throw PackageError(ErrorReason::kTooLarge, {}, {}, std::to_string(*count) + " entries");
  }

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

  Package package;
  for (const Entry& entry : ListEntries(archive.get(), limits)) {
    package.Set(entry.name, ReadEntry(archive.get(), entry));
  }
  return package;
}

}  // namespace

Package Package::ReadBytes(std::string_view bytes, const Limits& limits,
                           const std::filesystem::path& path) {
  try {
    Package package = Unpack(bytes, limits);
    Validate(package, limits);
    return package;
  } catch (const PackageError& error) {
    if (path.empty()) throw;
    throw error.WithPath(path);
  } catch (const std::bad_alloc&) {
    // Within the limits memory should suffice; if it does not, the file is still too large.
    throw PackageError(ErrorReason::kTooLarge, path, {}, "out of memory");
  }
}

Package Package::ReadFile(const std::filesystem::path& path, const Limits& limits) {
  const std::string bytes = ReadWholeFileReadOnly(path, limits.max_file_size);
  return ReadBytes(bytes, limits, path);
}

}  // namespace word::package
