#pragma once
// Whether the desktop has an application for a type of file, as the
// freedesktop.org lists say: the defaults and associations of mimeapps.list and
// the applications' own declarations gathered in mimeinfo.cache, each counted
// only while its .desktop file is installed.
#include <filesystem>
#include <string>
#include <vector>

namespace word::view {

inline constexpr char kDocxMimeType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

// The XDG Base Directory folders, most important first.
struct XdgFolders {
  std::filesystem::path config_home;
  std::vector<std::filesystem::path> config_dirs;
  std::filesystem::path data_home;
  std::vector<std::filesystem::path> data_dirs;
};

// From XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME and XDG_DATA_DIRS, with
// the XDG Base Directory defaults (~/.config, /etc/xdg, ~/.local/share,
// /usr/local/share:/usr/share) for those unset or empty.
XdgFolders XdgFoldersOfEnvironment();

// True when an installed application is the default for mime_type, is
// associated with it, or declares it, and no list removes it.
bool HasApplicationFor(const std::string& mime_type, const XdgFolders& folders);

}  // namespace word::view
