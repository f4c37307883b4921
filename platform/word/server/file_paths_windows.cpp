// File names on Windows are UTF-16, as the client gives them: no conversion on the way.
#include "platform/word/server/file_paths.h"

namespace word::server {

// A relative name is taken from the current folder.
std::filesystem::path ToPath(const std::u16string& file_name) { return std::filesystem::path(file_name); }

std::u16string FromPath(const std::filesystem::path& path) { return path.u16string(); }

}  // namespace word::server
