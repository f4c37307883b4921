// dolmet-check-template [--json] [FILE]: says whether a template holds each placeholder once
// where the program will find it; without FILE, of the template the program would take. Exit status 0 when it does, 1
// when not, 2 when the file cannot be read or the command is wrong.
#include <optional>
#include <string>
#include <vector>

#include "document/start_up_failure.h"
#include "document/template_location.h"
#include "platform/runtime/console_output.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/program_arguments.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/file_paths.h"
#include "tools/check_template/template_check.h"

namespace {

std::string Readable(const std::u16string& description) {
  std::string text = rt::ToUtf8(description);
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  std::optional<std::u16string> file;
  bool wrong = false;
  const std::vector<std::u16string> arguments = rt::ProgramArguments(argc, argv);
  for (const std::u16string& argument : arguments) {
    if (argument == u"--json") {
      json = true;
    } else if (!file && !argument.starts_with(u'-')) {
      file = argument;
    } else {
      wrong = true;
      break;
    }
  }
  if (wrong || (!arguments.empty() && !file && !(arguments.size() == 1 && json))) {
    rt::WriteStandard(
        rt::StandardStream::kError,
        "Использование: dolmet-check-template [--json] [ФАЙЛ]\n"
        "Проверяет, что каждая из меток, которые заменяет программа, встречается в шаблоне ровно один раз.\n"
        "Без ФАЙЛА проверяет шаблон, который взяла бы программа.\n");
    return 2;
  }
  // Without a file: the template the program beside this command would take.
  if (!file) {
    const std::u16string program_folder = rt::FileNameOfPath(word::server::ProgramFolder(argv[0]));
    file = modMain::FindTemplate(modMain::TemplateSearchOf(program_folder, std::nullopt));
    if (!json) {
      rt::WriteStandard(rt::StandardStream::kOutput,
                        "Программа взяла бы этот шаблон: " + rt::FileNameToBytes(*file) + "\n");
    }
  }
  try {
    const check_template::TemplateReport report = check_template::CheckTemplate(rt::PathOfFileName(*file));
    const std::string out = json ? check_template::ReportJson(report) : check_template::ReportText(report);
    rt::WriteStandard(rt::StandardStream::kOutput, out);
    return report.AllFoundOnce() ? 0 : 1;
  } catch (const rt::RuntimeError& error) {
    // Word's own sentence is English: the department reads the reason in Russian.
    const modMain::TemplateProblem problem = modMain::TemplateOpeningProblem(*file, error);
    std::string text =
        "Не удалось открыть шаблон " + rt::FileNameToBytes(*file) + "\nПричина: " + Readable(problem.reason) + "\n";
    if (!problem.advice.empty()) text += Readable(problem.advice) + "\n";
    rt::WriteStandard(rt::StandardStream::kError, text);
    return 2;
  }
}
