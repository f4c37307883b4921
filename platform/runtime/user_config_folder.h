#pragma once
// The folder of the user's own settings and files for the program: the XDG one on Linux
// ($XDG_CONFIG_HOME/dolmet, else ~/.config/dolmet), %APPDATA%\Dolmet on Windows. Nothing is
// created; empty when the system names no such place.
#include <filesystem>

namespace rt {

std::filesystem::path UserConfigFolder();

}  // namespace rt
