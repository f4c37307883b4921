// File names on Windows are UTF-16, as the client gives them: no conversion on the way.
#include "platform/word/server/file_paths.h"

#include <windows.h>

#include <string>

namespace word::server {

// A relative name is taken from the current folder.
std::filesystem::path ToPath(const std::u16string& file_name) { return std::filesystem::path(file_name); }

std::u16string FromPath(const std::filesystem::path& path) { return path.u16string(); }

// The module's own file name, whatever `argv0` says (it is in the code page, not UTF-16).
std::filesystem::path ProgramFolder(const char*) {
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace word::server
