#include "platform/word/server/file_paths.h"

#include "platform/runtime/utf16.h"

namespace word::server {

// The file system's names are UTF-8 here; a relative name is taken from the current folder.
std::filesystem::path ToPath(const std::u16string& file_name) { return std::filesystem::path(rt::ToUtf8(file_name)); }

std::u16string FromPath(const std::filesystem::path& path) { return rt::FromUtf8(path.string()); }

}  // namespace word::server
