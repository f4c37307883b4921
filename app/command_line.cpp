#include "app/command_line.h"

namespace modMain {

CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments) {
  CommandLine line;
  constexpr std::u16string_view kTemplate = u"--template";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& argument = arguments[i];
    std::optional<std::u16string> file;
    if (argument == u"--help" || argument == u"-h") {
      line.help = true;
      continue;
    }
    if (argument == u"--embedded-word") {
      line.embedded_word = true;
      continue;
    }
    if (argument == kTemplate) {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        line.error = u"После --template нужно указать файл шаблона.";
        return line;
      }
      file = arguments[++i];
    } else if (argument.starts_with(std::u16string(kTemplate) + u"=")) {
      file = argument.substr(kTemplate.size() + 1);
      if (file->empty()) {
        line.error = u"После --template нужно указать файл шаблона.";
        return line;
      }
    } else {
      line.error = u"Непонятный параметр: " + argument;
      return line;
    }
    line.template_file = std::move(file);
  }
  return line;
}

}  // namespace modMain
