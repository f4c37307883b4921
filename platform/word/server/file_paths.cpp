#include "platform/word/server/file_paths.h"

#include "platform/runtime/file_names.h"

namespace word::server {

// A relative name is taken from the current folder.
std::filesystem::path ToPath(const std::u16string& file_name) {
  return std::filesystem::path(rt::FileNameToBytes(file_name));
}

std::u16string FromPath(const std::filesystem::path& path) { return rt::FileNameFromBytes(path.string()); }

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0) program = std::filesystem::absolute(argv0, error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace word::server
