// dolmet-check-template [--json] FILE: says whether a template holds each placeholder once
// where the program will find it. Exit status 0 when it does, 1 when not, 2 when the file
// cannot be read or the command is wrong.
#include <cstdio>
#include <cstring>
#include <string>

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
  if (!file) {
    std::fputs(
        "Использование: dolmet-check-template [--json] ФАЙЛ\n"
        "Проверяет, что каждая из меток, которые заменяет программа, встречается в шаблоне ровно один раз.\n",
        stderr);
    return 2;
  }
  try {
    const check_template::TemplateReport report = check_template::CheckTemplate(file);
    const std::string out = json ? check_template::ReportJson(report) : check_template::ReportText(report);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return report.AllFoundOnce() ? 0 : 1;
  } catch (const rt::RuntimeError& error) {
    std::fprintf(stderr, "Не удалось открыть шаблон %s (ошибка %d):\n%s\n", file, static_cast<int>(error.Number()),
                 Readable(error.Description()).c_str());
    return 2;
  }
}
