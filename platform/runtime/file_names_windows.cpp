// A path is its name's UTF-16 units, copied one for one: converting would take the code page
// or refuse an unpaired surrogate.
#include "platform/runtime/file_names.h"

namespace rt {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::filesystem::path PathOfFileName(std::u16string_view name) {
  return std::filesystem::path(std::wstring(name.begin(), name.end()));
}

std::u16string FileNameOfPath(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return std::u16string(native.begin(), native.end());
}

}  // namespace rt
