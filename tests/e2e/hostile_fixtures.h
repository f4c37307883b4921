#pragma once
// Hostile template files made by the tests themselves, small and in a scratch
// folder: zips built with libzip and patched byte by byte, compound files,
// and a record of every file below a folder to prove that nothing was written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace e2e {

// A fresh folder under the system's temporary folder, removed with everything in it.
using dolmet::testing::TemporaryFolder;

// Every file and folder below `root`: its kind, size and modification time.
struct FileState {
  std::filesystem::file_type type;
  uintmax_t size;
  std::filesystem::file_time_type modified;
  bool operator==(const FileState&) const = default;
};
using Listing = std::map<std::string, FileState>;
Listing ListFiles(const std::filesystem::path& root);
std::string Describe(const Listing& listing);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// --- LibreOffice, the peer that must open what the engine saves ---

// soffice on PATH, if LibreOffice is installed.
std::optional<std::filesystem::path> FindSoffice();
// Converts the files to plain text (<work>/txt/<stem>.txt) in one LibreOffice run
// with a private profile under `work`. Returns "" on success, else what went wrong.
std::string ConvertToText(const std::filesystem::path& soffice, const std::vector<std::filesystem::path>& files,
                          const std::filesystem::path& work);
// CTest runs the LibreOffice tests with DOLMET_SKIP_RETURN_CODE set: without
// soffice the process exits with it, which CTest counts as a skip. Run by hand,
// returns false and the test skips itself.
bool ExitIfSkipRequested();

// --- zips ---
struct Entry {
  std::string name;
  std::string bytes;
  bool store = false;              // stored instead of deflated
  const char* password = nullptr;  // traditional PKWARE encryption
  uint64_t zeros = 0;              // instead of bytes: this many zero bytes, streamed
};
using Entries = std::vector<Entry>;

// The smallest Word document the engine opens: content types, the package's
// relationships and a main part of one paragraph holding `text`.
Entries MinimalDocument(std::string_view text = "Наименование вуза");
// The same entries with the main part's bytes replaced.
Entries WithMainPart(std::string_view document_xml);
std::string MainPartXml(std::string_view body_xml);

std::string MakeZip(const Entries& entries);

// Byte surgery on a zip from MakeZip: the field of `name`'s local header and its
// central directory record both get `value`.
enum class ZipField { kCrc, kCompressedSize, kUncompressedSize, kMethod };
std::string PatchZip(std::string zip, std::string_view name, ZipField field, uint32_t value);

// A structurally valid compound file (the container of binary Word documents and of
// password-protected OOXML) whose root storage holds these streams, each of `stream_size`
// bytes of filler.
std::string MakeCompoundFile(const std::vector<std::u16string>& stream_names, uint32_t stream_size = 0);

}  // namespace e2e
