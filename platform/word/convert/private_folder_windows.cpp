#include <windows.h>

#include <random>
#include <stdexcept>
#include <string>

#include "platform/word/convert/private_folder.h"

namespace word::convert {

std::filesystem::path MakePrivateFolder(const std::filesystem::path& root) {
  // The user's own temporary folder is closed to other users already; CreateDirectoryW fails
  // on a name that exists, so a folder someone else made is never taken.
  const std::filesystem::path base = root.empty() ? std::filesystem::temp_directory_path() : root;
  static std::random_device device;
  std::mt19937_64 generator((uint64_t(device()) << 32) ^ device());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = base / (L"dolmet-convert-" + std::to_wstring(generator() % 1000000000000));
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

}  // namespace word::convert
