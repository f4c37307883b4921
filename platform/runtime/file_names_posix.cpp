// A path is its name's bytes.
#include "platform/runtime/file_names.h"

namespace rt {

std::filesystem::path PathOfFileName(std::u16string_view name) { return std::filesystem::path(FileNameToBytes(name)); }

std::u16string FileNameOfPath(const std::filesystem::path& path) { return FileNameFromBytes(path.native()); }

}  // namespace rt
