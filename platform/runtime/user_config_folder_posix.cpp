#include <cstdlib>
#include <string_view>

#include "platform/runtime/user_config_folder.h"

namespace rt {

std::filesystem::path UserConfigFolder() {
  // The XDG rules: a relative or empty XDG_CONFIG_HOME is to be ignored.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    return std::filesystem::path(config) / "dolmet";
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return std::filesystem::path(home) / ".config" / "dolmet";
  }
  return {};
}

std::vector<std::filesystem::path> SystemConfigFolders() {
  const char* variable = std::getenv("XDG_CONFIG_DIRS");
  const std::string_view dirs = variable && *variable ? variable : "/etc/xdg";
  std::vector<std::filesystem::path> folders;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    if (end > start) folders.push_back(std::filesystem::path(dirs.substr(start, end - start)) / "dolmet");
    start = end + 1;
  }
  return folders;
}

}  // namespace rt
