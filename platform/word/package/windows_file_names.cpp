#include "platform/word/package/windows_file_names.h"

#include <array>

namespace word::package {
namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// The device names hold whatever follows them after a dot ("nul.docx" is the device NUL),
// and spaces before that dot do not count ("CON .docx" is CON as well).
bool IsReservedName(std::u16string_view name) {
  std::u16string_view stem = name.substr(0, name.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  static constexpr std::array<std::u16string_view, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
  for (const std::u16string_view device : kDevices) {
    if (EqualsIgnoringCase(stem, device)) return true;
  }
  if (stem.size() == 4 &&
      (EqualsIgnoringCase(stem.substr(0, 3), u"COM") || EqualsIgnoringCase(stem.substr(0, 3), u"LPT"))) {
    return stem[3] >= u'1' && stem[3] <= u'9';
  }
  return false;
}

}  // namespace

WindowsNameProblem CheckWindowsFileName(std::u16string_view name) {
  if (name.empty()) return WindowsNameProblem::kEmpty;
  for (const char16_t c : name) {
    if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) {
      return WindowsNameProblem::kForbiddenCharacter;
    }
  }
  if (name.back() == u'.' || name.back() == u' ') return WindowsNameProblem::kTrailingDotOrSpace;
  if (IsReservedName(name)) return WindowsNameProblem::kReservedName;
  return WindowsNameProblem::kNone;
}

}  // namespace word::package
