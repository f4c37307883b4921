#pragma once
// The folders of the program's settings and files: the user's own, and those a machine's
// administrator fills for every user. XDG's on Linux, the application data folders on
// Windows. Nothing is created.
#include <filesystem>
#include <vector>

namespace rt {

// $XDG_CONFIG_HOME/dolmet, else ~/.config/dolmet; %APPDATA%\Dolmet on Windows (the roaming
// application data when APPDATA is unset). Empty when the system names no such place.
std::filesystem::path UserConfigFolder();

// Each of $XDG_CONFIG_DIRS (/etc/xdg when unset or empty) with dolmet below it, in order;
// %ProgramData%\Dolmet on Windows (the machine's application data when it is unset).
std::vector<std::filesystem::path> SystemConfigFolders();

}  // namespace rt
