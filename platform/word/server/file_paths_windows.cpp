#include "platform/word/server/file_paths.h"

#include <windows.h>

#include <string>

namespace word::server {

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
