#pragma once
// File names as the client gives them (UTF-16) and as the file system takes them (bytes): a
// name that is not UTF-8 round-trips through the client's strings (rt::FileNameFromBytes).
#include <filesystem>
#include <string>

namespace word::server {

std::filesystem::path ToPath(const std::u16string& file_name);
std::u16string FromPath(const std::filesystem::path& path);

// The folder that holds the running program, its name's bytes as the system gives them: the
// link the kernel keeps to the executable, or `argv0` made absolute where there is none.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace word::server
