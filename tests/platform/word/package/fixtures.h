#pragma once
// Small packages, hostile variants and a scratch folder, all made by the tests themselves.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace word::package::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A minimal but complete Word document: content types, package and document relationships,
// document, styles and a binary image part.
Entries MinimalDocument();
// The same with one part's bytes replaced, or removed when `bytes` is nullptr.
Entries With(Entries entries, std::string_view name, const char* bytes);

// A zip of the entries in that order, deflated (or stored), built with libzip.
std::string MakeZip(const Entries& entries, bool store = false);

// Byte surgery on a zip made by MakeZip: the local header and the central directory record
// of the entry `name` get a new field value.
enum class ZipField { kCrc, kCompressedSize, kUncompressedSize, kFlags };
std::string PatchZip(std::string zip, std::string_view name, ZipField field, uint32_t value);

// A compound file (the container of binary and of encrypted Office documents) whose
// directory holds streams of these names.
std::string MakeCompoundFile(const std::vector<std::u16string>& stream_names);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;
  // Every file and folder below, as relative paths, to see that nothing was created.
  std::vector<std::string> Listing() const;

 private:
  dolmet::testing::TemporaryFolder folder_{"word-package-test"};
};

std::string ReadAll(const std::filesystem::path& path);

}  // namespace word::package::testing
