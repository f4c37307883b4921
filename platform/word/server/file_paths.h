#pragma once
// File names as the client gives them (UTF-16) and as the file system takes them.
#include <filesystem>
#include <string>

namespace word::server {

std::filesystem::path ToPath(const std::u16string& file_name);
std::u16string FromPath(const std::filesystem::path& path);

}  // namespace word::server
