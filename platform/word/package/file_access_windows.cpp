// The package layer's file access on Windows: UTF-16 names and the wide Win32 calls, so that
// any name the user types reaches the disk as typed, whatever the system's code page.
#include <windows.h>

#include <string>

#include "platform/runtime/file_names.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package_error.h"
#include "platform/word/package/save_temporary.h"
#include "platform/word/package/windows_file_names.h"

namespace word::package {
namespace {

std::string ErrorDetail(DWORD error) { return "Windows error " + std::to_string(error); }

ErrorReason OpenReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ErrorReason::kNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ErrorReason::kPermissionDenied;
    default: return ErrorReason::kReadFailed;
  }
}

ErrorReason WriteReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH: return ErrorReason::kFolderMissing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return ErrorReason::kReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ErrorReason::kDiskFull;
    case ERROR_FILENAME_EXCED_RANGE: return ErrorReason::kNameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: return ErrorReason::kInvalidName;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return ErrorReason::kTargetInUse;
    default: return ErrorReason::kWriteFailed;
  }
}

[[noreturn]] void ThrowRead(ErrorReason reason, const std::filesystem::path& path, DWORD error) {
  throw PackageError(reason, path, {}, reason == ErrorReason::kReadFailed ? ErrorDetail(error) : std::string());
}

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, DWORD error) {
  const ErrorReason reason = WriteReason(error);
  throw SaveError(reason, path, reason == ErrorReason::kWriteFailed ? ErrorDetail(error) : std::string());
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool Close() {
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kNoFile = INVALID_FILE_ATTRIBUTES;

uint64_t Ticks(const FILETIME& time) { return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// Leftovers of an interrupted save: our own name pattern, plain files only, old enough not
// to belong to a save running now in another process.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = (folder / L".dolmet-save-*.tmp").native();
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now_time{};
  ::GetSystemTimeAsFileTime(&now_time);
  const uint64_t now = Ticks(now_time);
  constexpr uint64_t kTicksPerSecond = 10'000'000;
  do {
    const std::filesystem::path name(found.cFileName);
    if (!IsTemporaryName(rt::FileNameToBytes(rt::FileNameOfPath(name)))) continue;  // any name may match the pattern
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (now - Ticks(found.ftLastWriteTime) < uint64_t(kAbandonedAfter.count()) * kTicksPerSecond) continue;
    (void)::DeleteFileW((folder / name).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// The old file's place taken by `replacement`. ReplaceFileW keeps the old file's attributes,
// security and creation time, as saving over it in place would. It is given a backup name of
// our own: without one Wine makes an empty "rf*.tmp" of its own first and leaves it when the
// old file cannot be moved (another program holds it), and Windows may keep the old file
// under a name nobody knows when the new one cannot take its place. With the backup known,
// the old file is put back then, and deleted once the new one is in place. On failure
// `error` holds the reason and the old file keeps its name.
bool ReplaceKeepingNothing(const std::filesystem::path& path, const std::filesystem::path& replacement, DWORD& error) {
  // Paired with the save's own temporary, and not of its name pattern: the sweep of
  // abandoned temporaries never takes an old document that is in flight.
  std::filesystem::path backup = replacement;
  backup.replace_extension(L".old");
  if (::ReplaceFileW(path.c_str(), replacement.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
    (void)::DeleteFileW(backup.c_str());
    return true;
  }
  error = ::GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    (void)::MoveFileExW(backup.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  // Whatever failed, a backup left would be a second copy of the old document.
  if (::GetFileAttributesW(path.c_str()) != kNoFile) (void)::DeleteFileW(backup.c_str());
  return false;
}

}  // namespace

std::string ReadWholeFileReadOnly(const std::filesystem::path& path, uint64_t max_size) {
  if (path.empty()) throw PackageError(ErrorReason::kNotFound, path);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == kNoFile) ThrowRead(OpenReason(::GetLastError()), path, ::GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw PackageError(ErrorReason::kIsDirectory, path);
  // Others may go on writing or even delete the file: the document is read once, whole.
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) ThrowRead(OpenReason(::GetLastError()), path, ::GetLastError());
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw PackageError(ErrorReason::kNotRegularFile, path);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) ThrowRead(ErrorReason::kReadFailed, path, ::GetLastError());
  if (size.QuadPart == 0) throw PackageError(ErrorReason::kEmpty, path);
  if (static_cast<uint64_t>(size.QuadPart) > max_size) throw PackageError(ErrorReason::kTooLarge, path);

  // Read to the end rather than trusting the size: the file may grow while it is read.
  std::string bytes;
  bytes.resize(static_cast<size_t>(size.QuadPart) + 1);
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() > max_size) throw PackageError(ErrorReason::kTooLarge, path);
      bytes.resize(std::min<uint64_t>(bytes.size() * 2, max_size + 1));
    }
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr)) {
      ThrowRead(OpenReason(::GetLastError()), path, ::GetLastError());
    }
    if (got == 0) break;
    filled += got;
  }
  if (filled > max_size) throw PackageError(ErrorReason::kTooLarge, path);
  if (filled == 0) throw PackageError(ErrorReason::kEmpty, path);
  bytes.resize(filled);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
  if (requested.empty() || !requested.has_filename()) {
    throw SaveError(ErrorReason::kTargetIsDirectory, requested);
  }
  // Windows would write "CON" to the console and "name." as "name": such names are refused.
  if (CheckWindowsFileName(rt::FileNameOfPath(requested.filename())) != WindowsNameProblem::kNone) {
    throw SaveError(ErrorReason::kInvalidName, requested);
  }
  const std::filesystem::path path = FollowLinks(requested);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(L".");

  const DWORD folder_attributes = ::GetFileAttributesW(folder.c_str());
  if (folder_attributes == kNoFile) ThrowWrite(path, ::GetLastError());
  if (!(folder_attributes & FILE_ATTRIBUTE_DIRECTORY)) throw SaveError(ErrorReason::kFolderMissing, path);

  const DWORD target_attributes = ::GetFileAttributesW(path.c_str());
  const bool target_exists = target_attributes != kNoFile;
  if (target_exists && (target_attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw SaveError(ErrorReason::kTargetIsDirectory, path);
  }
  if (target_exists && (target_attributes & FILE_ATTRIBUTE_READONLY)) {
    throw SaveError(ErrorReason::kTargetReadOnly, path);
  }
  RemoveAbandonedTemporaries(folder);

  std::filesystem::path temporary;
  HANDLE raw = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && raw == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder / TemporaryName();
    raw = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) ThrowWrite(path, ::GetLastError());
  }
  if (raw == INVALID_HANDLE_VALUE) ThrowWrite(path, ERROR_FILE_EXISTS);
  Handle file(raw);

  DWORD error = 0;
  size_t written = 0;
  while (error == 0 && written < bytes.size()) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 30));
    DWORD put = 0;
    if (!::WriteFile(file.get(), bytes.data() + written, wanted, &put, nullptr)) {
      error = ::GetLastError();
    } else {
      written += put;
    }
  }
  if (error == 0 && !::FlushFileBuffers(file.get())) error = ::GetLastError();
  if (!file.Close() && error == 0) error = ::GetLastError();
  if (error == 0) {
    // A new file is moved into place and the move reaches the disk; an old one is replaced.
    const bool moved = target_exists ? ReplaceKeepingNothing(path, temporary, error)
                                     : ::MoveFileExW(temporary.c_str(), path.c_str(),
                                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved && error == 0) error = ::GetLastError();
  }
  if (error != 0) {
    (void)::DeleteFileW(temporary.c_str());
    ThrowWrite(path, error);
  }
}

bool IsDiskFull(const std::error_code& code) {
  if (code.category() == std::system_category())
    return WriteReason(static_cast<DWORD>(code.value())) == ErrorReason::kDiskFull;
  // The C library's numbers: the conditions Windows' own ones are mapped to.
  return code.category() == std::generic_category() &&
         (code == std::errc::no_space_on_device || code == std::errc::file_too_large);
}

}  // namespace word::package
