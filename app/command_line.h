#pragma once
// The program's command line: dolmet [--template FILE] [--embedded-word]. The
// template named there is used instead of the department's and the program's own;
// --embedded-word keeps Word.Application on the embedded engine where Word itself exists.
#include <optional>
#include <string>
#include <vector>

namespace modMain {

struct CommandLine {
  std::optional<std::u16string> template_file;
  bool help = false;  // --help: the usage line, and nothing started
  bool embedded_word = false;
  // Empty when the arguments were understood; else a Russian sentence saying
  // what was wrong, for the standard error stream before the usage line.
  std::u16string error;
};

// `arguments` without the program's own name (Qt's options already taken out).
CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments);

inline constexpr char16_t kUsage[] = u"Использование: dolmet [--template ФАЙЛ] [--embedded-word] [--help]";

}  // namespace modMain
