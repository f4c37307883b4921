#include "platform/word/server/file_paths.h"

namespace word::server {

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0) program = std::filesystem::absolute(argv0, error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace word::server
