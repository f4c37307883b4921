#pragma once
// File names as the file system holds them (bytes, UTF-8 as a rule but not always) and as the
// program's strings (UTF-16), without loss: a byte that is no part of valid UTF-8 becomes the
// lone surrogate U+DC80 + byte and turns back into that byte, so that a folder whose name is
// not UTF-8 still leads to its files. Shown to a user, such a byte reads as U+FFFD.
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

std::u16string FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(std::u16string_view name);

// The one way from a name the program holds to the path the file system takes, and back:
// on POSIX the bytes above; on Windows the UTF-16 units themselves, an unpaired surrogate
// included (the system's names may hold one), never the narrow code page. A relative name
// stays relative.
std::filesystem::path PathOfFileName(std::u16string_view name);
std::u16string FileNameOfPath(const std::filesystem::path& path);

}  // namespace rt
