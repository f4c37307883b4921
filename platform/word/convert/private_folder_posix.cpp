// The private folder on POSIX systems: mkdtemp(3) and an flock(2) lock the supervising process
// shares with the conversion.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/word/convert/private_folder.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

constexpr char kLockName[] = "lock";

}  // namespace

PrivateFolder::PrivateFolder(const fs::path& root) {
  // mkdtemp makes the folder with mode 0700, atomically under a name of its choosing.
  std::string pattern =
      ((root.empty() ? fs::temp_directory_path() : root) / (std::string(kPrivateFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  const int lock = open((path_ / kLockName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  lock_ = lock;
  if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
    Remove();
    throw std::runtime_error("cannot lock the temporary folder");
  }
}

PrivateFolder::~PrivateFolder() { Remove(); }

void PrivateFolder::Remove() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  if (lock_ >= 0) close(static_cast<int>(lock_));
  lock_ = -1;
}

void RemoveIfLeft(const fs::path& folder) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return;
  const int lock = open((folder / kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  const bool left = lock >= 0 ? flock(lock, LOCK_EX | LOCK_NB) == 0 : time(nullptr) - info.st_mtime > 600;
  if (left) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  if (lock >= 0) close(lock);
}

}  // namespace word::convert
