#include "document/template_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "document/word_instance.h"
#include "platform/forms/screen.h"
#include "platform/runtime/utf16.h"

namespace modMain {

namespace {

constexpr char16_t kBelowConfigFolder[] = u"/dolmet/templates/template1.doc";

std::optional<std::u16string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return rt::FromUtf8(value);
}

bool IsFile(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(rt::ToUtf8(path)), error);
}

std::optional<std::u16string>& CommandLineChoice() {
  static std::optional<std::u16string> choice;
  return choice;
}

}  // namespace

TemplateSearch TemplateSearchOf(const std::u16string& program_folder, std::optional<std::u16string> command_line) {
  TemplateSearch search;
  search.command_line = std::move(command_line);
  search.program_folder = program_folder;
  if (std::optional<std::u16string> home = Variable("XDG_CONFIG_HOME")) {
    search.config_home = *home;
  } else if (std::optional<std::u16string> user = Variable("HOME")) {
    search.config_home = *user + u"/.config";
  }
  const std::u16string dirs = Variable("XDG_CONFIG_DIRS").value_or(u"/etc/xdg");
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(u':', start);
    if (end == std::u16string::npos) end = dirs.size();
    if (end > start) search.config_dirs.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  return search;
}

std::vector<std::u16string> TemplateCandidates(const TemplateSearch& search) {
  std::vector<std::u16string> candidates;
  if (search.command_line) candidates.push_back(*search.command_line);
  if (!search.config_home.empty()) candidates.push_back(search.config_home + kBelowConfigFolder);
  for (const std::u16string& dir : search.config_dirs) candidates.push_back(dir + kBelowConfigFolder);
  candidates.push_back(TemplatePath(search.program_folder));
  return candidates;
}

std::u16string FindTemplate(const TemplateSearch& search) {
  if (search.command_line) return *search.command_line;
  const std::vector<std::u16string> candidates = TemplateCandidates(search);
  for (const std::u16string& candidate : candidates)
    if (IsFile(candidate)) return candidate;
  return candidates.back();
}

void UseTemplateFromCommandLine(std::optional<std::u16string> file) { CommandLineChoice() = std::move(file); }

std::u16string TemplateFile() { return FindTemplate(TemplateSearchOf(forms::App.Path(), CommandLineChoice())); }

}  // namespace modMain
