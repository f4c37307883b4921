#include "platform/word/view/desktop_applications.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace word::view {

namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

std::filesystem::path FolderOrDefault(const char* variable, const std::filesystem::path& fallback) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return fallback;
  return value;
}

std::vector<std::filesystem::path> FoldersOrDefault(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  std::string list = value != nullptr && *value != '\0' ? value : fallback;
  std::vector<std::filesystem::path> folders;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ':');)
    if (!item.empty()) folders.emplace_back(item);
  return folders;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The applications a list gives for mime_type in each of the named groups.
struct Listed {
  std::vector<std::string> added;
  std::vector<std::string> removed;
};

void ReadList(const std::filesystem::path& file, const std::string& mime_type, Listed& listed) {
  std::ifstream in(file);
  std::string group;
  for (std::string line; std::getline(in, line);) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      group = line;
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos || Trimmed(std::string_view(line).substr(0, equals)) != mime_type) continue;
    const bool removes = group == "[Removed Associations]";
    if (!removes && group != "[Default Applications]" && group != "[Added Associations]" && group != "[MIME Cache]")
      continue;
    std::stringstream values(line.substr(equals + 1));
    for (std::string desktop; std::getline(values, desktop, ';');) {
      desktop = Trimmed(desktop);
      if (!desktop.empty()) (removes ? listed.removed : listed.added).push_back(desktop);
    }
  }
}

}  // namespace

XdgFolders XdgFoldersOfEnvironment() {
  const std::filesystem::path home = HomeFolder();
  return XdgFolders{FolderOrDefault("XDG_CONFIG_HOME", home / ".config"),
                    FoldersOrDefault("XDG_CONFIG_DIRS", "/etc/xdg"),
                    FolderOrDefault("XDG_DATA_HOME", home / ".local/share"),
                    FoldersOrDefault("XDG_DATA_DIRS", "/usr/local/share:/usr/share")};
}

bool HasApplicationFor(const std::string& mime_type, const XdgFolders& folders) {
  std::vector<std::filesystem::path> applications{folders.data_home / "applications"};
  for (const auto& data : folders.data_dirs) applications.push_back(data / "applications");
  std::vector<std::filesystem::path> lists{folders.config_home / "mimeapps.list"};
  for (const auto& config : folders.config_dirs) lists.push_back(config / "mimeapps.list");
  for (const auto& folder : applications) lists.push_back(folder / "mimeapps.list");
  for (const auto& folder : applications) lists.push_back(folder / "mimeinfo.cache");

  Listed listed;
  for (const auto& list : lists) ReadList(list, mime_type, listed);
  const std::set<std::string> removed(listed.removed.begin(), listed.removed.end());
  const auto installed = [&](const std::string& desktop) {
    // "kde-org.kde.foo.desktop" may live as kde/org.kde.foo.desktop: the
    // freedesktop.org prefix rule, one level deep, is enough here.
    std::string nested = desktop;
    if (const auto dash = nested.find('-'); dash != std::string::npos) nested[dash] = '/';
    std::error_code error;
    for (const auto& folder : applications)
      if (std::filesystem::exists(folder / desktop, error) || std::filesystem::exists(folder / nested, error))
        return true;
    return false;
  };
  for (const std::string& desktop : listed.added)
    if (removed.count(desktop) == 0 && installed(desktop)) return true;
  return false;
}

}  // namespace word::view
