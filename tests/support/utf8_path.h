#pragma once
// A file name written in a test as UTF-8, on every system: Windows' C library would read a
// narrow name in its own code page.
#include <filesystem>
#include <string>
#include <string_view>

namespace dolmet::testing {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

}  // namespace dolmet::testing
