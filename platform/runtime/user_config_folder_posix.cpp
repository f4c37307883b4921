#include <cstdlib>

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

}  // namespace rt
