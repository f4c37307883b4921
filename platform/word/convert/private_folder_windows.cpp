// The private folder on Windows: CreateDirectoryW under a random name in the user's own
// temporary folder, and a lock file opened without sharing, which Windows closes however the
// program ends (the conversion's processes end with it, through their job object).
#include <windows.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/word/convert/private_folder.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kLockName[] = L"lock";

HANDLE OpenLock(const fs::path& file, DWORD disposition) {
  // No sharing: while the conversion holds it, nobody else opens it.
  return ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

PrivateFolder::PrivateFolder(const fs::path& root) {
  // The user's own temporary folder is closed to other users already; CreateDirectoryW fails
  // on a name that exists, so a folder someone else made is never taken.
  const fs::path base = root.empty() ? fs::temp_directory_path() : root;
  static std::random_device device;
  std::mt19937_64 generator((uint64_t(device()) << 32) ^ device());
  const std::wstring prefix(kPrivateFolderPrefix.begin(), kPrivateFolderPrefix.end());
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const fs::path folder = base / (prefix + std::to_wstring(generator() % 1000000000000));
    if (::CreateDirectoryW(folder.c_str(), nullptr)) {
      path_ = folder;
    } else if (::GetLastError() != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
  const HANDLE lock = OpenLock(path_ / kLockName, CREATE_NEW);
  if (lock == INVALID_HANDLE_VALUE) {
    Remove();
    throw std::runtime_error("cannot lock the temporary folder");
  }
  lock_ = reinterpret_cast<intptr_t>(lock);
}

PrivateFolder::~PrivateFolder() { Remove(); }

void PrivateFolder::Remove() {
  // The lock file goes with the folder only once it is closed.
  if (lock_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(lock_));
  lock_ = -1;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void RemoveIfLeft(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error)) || error) return;
  const HANDLE lock = OpenLock(folder / kLockName, OPEN_EXISTING);
  bool left = lock != INVALID_HANDLE_VALUE;
  if (left) {
    ::CloseHandle(lock);
  } else if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
    const auto written = fs::last_write_time(folder, error);
    left = !error && fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
  }
  if (left) fs::remove_all(folder, error);
}

}  // namespace word::convert
