// Package::WriteBytes / WriteFile: a fresh zip with [Content_Types].xml first.
#include <zip.h>

#include <ctime>
#include <memory>

#include "platform/word/package/file_access.h"
#include "platform/word/package/package.h"
#include "platform/word/package/part_name.h"

namespace word::package {
namespace {

[[noreturn]] void Fail(const std::string& detail) {
  throw SaveError(ErrorReason::kWriteFailed, {}, detail);
}

// Word stamps its entries with the earliest DOS date; a fixed stamp also makes the same
// package give the same bytes.
time_t EntryTime() {
  std::tm stamp{};
  stamp.tm_year = 80;
  stamp.tm_mon = 0;
  stamp.tm_mday = 1;
  stamp.tm_isdst = -1;
  return std::mktime(&stamp);
}

struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

std::string Package::WriteBytes(Compression compression) const {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) Fail(zip_error_strerror(&error));
  zip_source_keep(buffer.get());  // the archive's close must leave the bytes for us
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer.get());  // undo the keep
    Fail(zip_error_strerror(&error));
  }
  zip_error_fini(&error);

  std::vector<const Part*> order;
  for (const Part& part : parts_) {
    if (SamePartName(part.name, kContentTypesPartName)) order.insert(order.begin(), &part);
    else order.push_back(&part);
  }
  const time_t stamp = EntryTime();
  for (const Part* part : order) {
    // The part's bytes outlive zip_close, so libzip may read them in place.
    zip_source_t* data = zip_source_buffer(archive, part->bytes.data(), part->bytes.size(), 0);
    if (!data) break;
    const zip_int64_t index = zip_file_add(archive, part->name.c_str(), data, 0);
    if (index < 0) {
      zip_source_free(data);
      break;
    }
    // Level 1: saving a 2,000-page note stays well under a second, and the parts come out
    // only a little larger than at zlib's default; level 6 took a fifth of a whole run.
    if (compression == Compression::kStore) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    } else {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), stamp, 0);
  }
  if (zip_error_code_zip(zip_get_error(archive)) != ZIP_ER_OK) {
    const std::string text = zip_strerror(archive);
    zip_discard(archive);
    Fail(text);
  }
  if (zip_close(archive) != 0) {
    const std::string text = zip_strerror(archive);
    zip_discard(archive);
    Fail(text);
  }

  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      zip_source_open(buffer.get()) != 0) {
    Fail(zip_error_strerror(zip_source_error(buffer.get())));
  }
  bytes.resize(static_cast<size_t>(st.size));
  const zip_int64_t got = zip_source_read(buffer.get(), bytes.data(), bytes.size());
  zip_source_close(buffer.get());
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) Fail("short read of the archive");
  return bytes;
}

void Package::WriteFile(const std::filesystem::path& path) const {
  std::string bytes;
  try {
    bytes = WriteBytes();
  } catch (const SaveError& error) {
    throw SaveError(error.reason(), path, error.detail());
  }
  WriteFileAtomically(path, bytes);
}

}  // namespace word::package
