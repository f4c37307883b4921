#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>
#include <stdlib.h>

#include "platform/runtime/user_config_folder.h"

namespace rt {

namespace {

// The folder the environment variable names, as Windows sets it for each user, else the known
// folder it stands for.
std::filesystem::path DolmetIn(const wchar_t* variable, REFKNOWNFOLDERID known) {
  if (const wchar_t* value = _wgetenv(variable); value && *value) return std::filesystem::path(value) / L"Dolmet";
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SUCCEEDED(::SHGetKnownFolderPath(known, KF_FLAG_DONT_VERIFY, nullptr, &folder))) {
    result = std::filesystem::path(folder) / L"Dolmet";
  }
  ::CoTaskMemFree(folder);
  return result;
}

}  // namespace

std::filesystem::path UserConfigFolder() { return DolmetIn(L"APPDATA", FOLDERID_RoamingAppData); }

std::vector<std::filesystem::path> SystemConfigFolders() {
  std::filesystem::path folder = DolmetIn(L"ProgramData", FOLDERID_ProgramData);
  if (folder.empty()) return {};
  return {std::move(folder)};
}

}  // namespace rt
