#include "platform/word/package/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/word/package/package_error.h"
#include "platform/word/package/save_temporary.h"

namespace word::package {
namespace {

std::string ErrnoDetail(int error) { return "errno " + std::to_string(error); }

ErrorReason OpenReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrorReason::kNotFound;
    case EACCES:
    case EPERM: return ErrorReason::kPermissionDenied;
    case EISDIR: return ErrorReason::kIsDirectory;
    default: return ErrorReason::kReadFailed;
  }
}

ErrorReason WriteReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrorReason::kFolderMissing;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorReason::kReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorReason::kDiskFull;
    case EISDIR: return ErrorReason::kTargetIsDirectory;
    case ENAMETOOLONG: return ErrorReason::kNameTooLong;
    default: return ErrorReason::kWriteFailed;
  }
}

[[noreturn]] void ThrowRead(ErrorReason reason, const std::filesystem::path& path, int error) {
  throw PackageError(reason, path, {}, reason == ErrorReason::kReadFailed ? ErrnoDetail(error) : std::string());
}

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, int error) {
  const ErrorReason reason = WriteReason(error);
  throw SaveError(reason, path, reason == ErrorReason::kWriteFailed ? ErrnoDetail(error) : std::string());
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closing can report a deferred write error, so the writer closes explicitly.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A save killed between creating its temporary and renaming it leaves a full-size copy
// behind. The next save into the folder removes such leftovers: our own name pattern only,
// regular files of this user only, and only once they are old enough not to be a save
// running at this moment in another process.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dir_fd = ::dirfd(dir);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (now - info.st_mtime < kAbandonedAfter.count()) continue;
    (void)::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Whether the existing file may not be written: no write permission at all, as a read-only
// file is marked even for the super-user, or none for this user.
bool IsReadOnlyFile(const std::filesystem::path& path, const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::string ReadWholeFileReadOnly(const std::filesystem::path& path, uint64_t max_size) {
  if (path.empty()) throw PackageError(ErrorReason::kNotFound, path);
  // O_NONBLOCK: opening a FIFO put in the file's place must not wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) ThrowRead(OpenReason(errno), path, errno);

  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowRead(ErrorReason::kReadFailed, path, errno);
  if (S_ISDIR(info.st_mode)) throw PackageError(ErrorReason::kIsDirectory, path);
  if (!S_ISREG(info.st_mode)) throw PackageError(ErrorReason::kNotRegularFile, path);
  if (info.st_size == 0) throw PackageError(ErrorReason::kEmpty, path);
  if (static_cast<uint64_t>(info.st_size) > max_size) {
    throw PackageError(ErrorReason::kTooLarge, path);
  }

  // Read to the end rather than trusting st_size: the file may grow while it is read.
  std::string bytes;
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() > max_size) throw PackageError(ErrorReason::kTooLarge, path);
      bytes.resize(std::min<uint64_t>(bytes.size() * 2, max_size + 1));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EISDIR) throw PackageError(ErrorReason::kIsDirectory, path);
      ThrowRead(OpenReason(errno), path, errno);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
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
  const std::filesystem::path path = FollowLinks(requested);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

  struct stat folder_info {};
  if (::stat(folder.c_str(), &folder_info) != 0) ThrowWrite(path, errno);
  if (!S_ISDIR(folder_info.st_mode)) throw SaveError(ErrorReason::kFolderMissing, path);

  struct stat target_info {};
  const bool target_exists = ::stat(path.c_str(), &target_info) == 0;
  if (target_exists && S_ISDIR(target_info.st_mode)) {
    throw SaveError(ErrorReason::kTargetIsDirectory, path);
  }
  if (target_exists && IsReadOnlyFile(path, target_info)) {
    throw SaveError(ErrorReason::kTargetReadOnly, path);
  }
  RemoveAbandonedTemporaries(folder);

  std::filesystem::path temporary;
  int raw_fd = -1;
  for (int attempt = 0; attempt < 100 && raw_fd < 0; ++attempt) {
    temporary = folder / TemporaryName();
    raw_fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (raw_fd < 0 && errno != EEXIST) ThrowWrite(path, errno);
  }
  if (raw_fd < 0) ThrowWrite(path, EEXIST);
  Descriptor fd(raw_fd);

  int error = 0;
  // Replacing a file keeps its permissions, as saving over it in place would.
  if (target_exists) (void)::fchmod(fd.get(), target_info.st_mode & 07777);
  size_t written = 0;
  while (error == 0 && written < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno != EINTR) error = errno;
    } else {
      written += static_cast<size_t>(put);
    }
  }
  // A file system that cannot sync (EINVAL) has still been given every byte.
  if (error == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL) error = errno;
  if (fd.Close() != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    ThrowWrite(path, error);
  }
  // The rename itself must reach the disk; a failure here loses nothing already written.
  Descriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.get() >= 0) (void)::fsync(folder_fd.get());
}

bool IsDiskFull(const std::error_code& code) {
  if (code.category() != std::generic_category() && code.category() != std::system_category()) return false;
  return WriteReason(code.value()) == ErrorReason::kDiskFull;
}

}  // namespace word::package
