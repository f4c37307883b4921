#pragma once
// The rules Windows sets for a file name, as a pure function: the Windows build refuses such
// names before touching the disk, and the rules are tested on every system.
#include <string_view>

namespace word::package {

enum class WindowsNameProblem {
  kNone,
  kEmpty,
  kForbiddenCharacter,  // \ / : * ? " < > | or a control character
  kTrailingDotOrSpace,  // Windows would silently drop them and write another name
  kReservedName,        // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension
};

// What is wrong with `name`, one component of a path (no folder), under Windows' rules.
WindowsNameProblem CheckWindowsFileName(std::u16string_view name);

}  // namespace word::package
