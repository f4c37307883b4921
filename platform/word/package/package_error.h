#pragma once
// Why a package could not be read or written: a code for tests and callers, a Russian
// sentence for the user, and the file it concerns.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace word::package {

enum class ErrorReason {
  // Reading a file.
  kNotFound,            // no such file (or a folder on the way is missing)
  kIsDirectory,         // a folder where the file should be
  kNotRegularFile,      // a device, pipe or socket
  kPermissionDenied,    // the file (or folder) may not be read / written
  kReadFailed,          // any other input/output failure
  kEmpty,               // zero bytes
  kNotZip,              // not a Word document at all (neither a zip nor a compound file)
  kNotWordDocument,     // a zip or compound file, but not a WordprocessingML document
  kLegacyWordDocument,  // a binary Word 97-2003 document (compound file)
  kPasswordProtected,   // an encrypted OOXML document (compound file with EncryptionInfo)
  kDamaged,             // truncated or inconsistent zip, sizes that lie, duplicate parts
  kBadPartName,         // an entry name that is empty, holds NUL or "\\", or climbs out by ".."
  kCrcError,            // a part's checksum does not match its bytes
  kEncryptedEntry,      // a zip entry encrypted with a password
  kUnsupportedCompression,
  kTooLarge,           // a limit of Limits was exceeded (file, part, total, count, ratio)
  kMainPartMissing,    // no officeDocument relationship, or its part is absent
  kInvalidXml,         // [Content_Types].xml, a .rels part or another XML part is malformed
  kXmlDtd,             // XML with a DOCTYPE or ENTITY declaration, rejected for safety
  kTooManyNamespaces,  // an XML part declares more namespaces than Limits allows
  kPartMissing,        // Package::Get of a part that does not exist
  // Writing a file.
  kFolderMissing,      // the target's folder does not exist
  kReadOnly,           // the folder or file system is read-only
  kTargetReadOnly,     // the file to be replaced may not be written
  kDiskFull,           // no space left (or quota exceeded)
  kTargetIsDirectory,  // a folder where the file should be written
  kNameTooLong,        // the file name is longer than the file system allows
  kInvalidName,        // a name the file system refuses (Windows: CON, "a:b", "name.")
  kTargetInUse,        // the file to be replaced is open in another program (Windows)
  kWriteFailed,        // any other failure while writing, syncing or renaming
};

class PackageError : public std::runtime_error {
 public:
  // `path` is the file concerned (may be empty for a package in memory); `part` the part
  // name inside it when one is concerned; `detail` a technical note for logs, kept out of
  // the message (may be empty).
  PackageError(ErrorReason reason, std::filesystem::path path, std::string part = {}, std::string detail = {});

  ErrorReason reason() const noexcept { return reason_; }
  const std::filesystem::path& path() const noexcept { return path_; }
  const std::string& part() const noexcept { return part_; }
  const std::string& detail() const noexcept { return detail_; }
  // The user's message (UTF-16), the same text as what() (UTF-8).
  std::u16string Message() const;
  // The same error naming another file: the reader parses before it knows nothing else.
  PackageError WithPath(const std::filesystem::path& path) const;

 protected:
  PackageError(ErrorReason reason, std::filesystem::path path, std::string part, std::string detail, bool saving);

 private:
  ErrorReason reason_;
  std::filesystem::path path_;
  std::string part_;
  std::string detail_;
  bool saving_;
};

// Raised by the writers: the message says the document could not be saved.
class SaveError : public PackageError {
 public:
  SaveError(ErrorReason reason, std::filesystem::path path, std::string detail = {});
};

// The Russian sentence for a reason alone, e.g. "файл не найден".
std::string ReasonText(ErrorReason reason);

}  // namespace word::package
