#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/runtime/user_config_folder.h"

namespace rt {

namespace {

std::filesystem::path DolmetIn(REFKNOWNFOLDERID known) {
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SUCCEEDED(::SHGetKnownFolderPath(known, KF_FLAG_DONT_VERIFY, nullptr, &folder))) {
    result = std::filesystem::path(folder) / L"Dolmet";
  }
  ::CoTaskMemFree(folder);
  return result;
}

}  // namespace

// The roaming application data folder, which %APPDATA% names as well.
std::filesystem::path UserConfigFolder() { return DolmetIn(FOLDERID_RoamingAppData); }

// The machine's application data, which %ProgramData% names.
std::vector<std::filesystem::path> SystemConfigFolders() {
  std::filesystem::path folder = DolmetIn(FOLDERID_ProgramData);
  if (folder.empty()) return {};
  return {std::move(folder)};
}

}  // namespace rt
