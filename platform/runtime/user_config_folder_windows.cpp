#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/runtime/user_config_folder.h"

namespace rt {

std::filesystem::path UserConfigFolder() {
  // The roaming application data folder, which %APPDATA% names as well.
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder))) {
    result = std::filesystem::path(folder) / L"Dolmet";
  }
  ::CoTaskMemFree(folder);
  return result;
}

}  // namespace rt
