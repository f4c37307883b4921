#pragma once
// File names as the file system holds them (bytes, UTF-8 as a rule but not always) and as the
// program's strings (UTF-16), without loss: a byte that is no part of valid UTF-8 becomes the
// lone surrogate U+DC80 + byte and turns back into that byte, so that a folder whose name is
// not UTF-8 still leads to its files. Shown to a user, such a byte reads as U+FFFD.
#include <string>
#include <string_view>

namespace rt {

std::u16string FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(std::u16string_view name);

}  // namespace rt
