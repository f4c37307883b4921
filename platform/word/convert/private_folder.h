#pragma once
// A new folder only this user may enter, with a name no other process can have taken.
#include <filesystem>

namespace word::convert {

// Makes "dolmet-convert-<random>" below `root` (the system's temporary folder when empty) and
// returns it. Throws std::runtime_error when it cannot.
std::filesystem::path MakePrivateFolder(const std::filesystem::path& root);

}  // namespace word::convert
