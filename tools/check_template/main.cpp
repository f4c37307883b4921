// dolmet-check-template [--json] [FILE]: says whether a template holds each placeholder once
// where the program will find it; without FILE, of the template the program would take. Exit status 0 when it does, 1
// when not, 2 when the file cannot be read or the command is wrong.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "document/start_up_failure.h"
#include "document/template_location.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "tools/check_template/template_check.h"

namespace {

std::string Readable(const std::u16string& description) {
  std::string text = rt::ToUtf8(description);
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

// The folder of this command, where the program's own templates/ folder is.
std::u16string ProgramFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::weakly_canonical(std::filesystem::absolute(argv0, error), error);
  return rt::FromUtf8(self.parent_path().string());
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (!file && argv[i][0] != '-') {
      file = argv[i];
    } else {
      file = nullptr;
      break;
    }
  }
  if (argc > 1 && !file && !(argc == 2 && json)) {
    std::fputs(
        "Использование: dolmet-check-template [--json] [ФАЙЛ]\n"
        "Проверяет, что каждая из меток, которые заменяет программа, встречается в шаблоне ровно один раз.\n"
        "Без ФАЙЛА проверяет шаблон, который взяла бы программа.\n",
        stderr);
    return 2;
  }
  // Without a file: the template the program beside this command would take.
  std::string chosen;
  if (!file) {
    chosen = rt::ToUtf8(modMain::FindTemplate(modMain::TemplateSearchOf(ProgramFolder(argv[0]), std::nullopt)));
    file = chosen.c_str();
    if (!json) std::printf("Программа взяла бы этот шаблон: %s\n", file);
  }
  try {
    const check_template::TemplateReport report = check_template::CheckTemplate(file);
    const std::string out = json ? check_template::ReportJson(report) : check_template::ReportText(report);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return report.AllFoundOnce() ? 0 : 1;
  } catch (const rt::RuntimeError& error) {
    // Word's own sentence is English: the department reads the reason in Russian.
    const modMain::TemplateProblem problem = modMain::TemplateOpeningProblem(rt::FromUtf8(file), error);
    std::fprintf(stderr, "Не удалось открыть шаблон %s\nПричина: %s\n", file, Readable(problem.reason).c_str());
    if (!problem.advice.empty()) std::fprintf(stderr, "%s\n", Readable(problem.advice).c_str());
    return 2;
  }
}
