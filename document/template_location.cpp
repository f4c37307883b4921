#include "document/template_location.h"

#include <filesystem>
#include <system_error>

#include "document/word_instance.h"
#include "platform/forms/screen.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/user_config_folder.h"

namespace modMain {

namespace {

constexpr char16_t kBelowConfigFolder[] = u"/templates/template1.doc";

bool IsFile(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(rt::PathOfFileName(path), error);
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
  if (const std::filesystem::path user = rt::UserConfigFolder(); !user.empty())
    search.user_folder = rt::FileNameOfPath(user);
  for (const std::filesystem::path& folder : rt::SystemConfigFolders())
    search.system_folders.push_back(rt::FileNameOfPath(folder));
  return search;
}

std::vector<std::u16string> TemplateCandidates(const TemplateSearch& search) {
  std::vector<std::u16string> candidates;
  if (search.command_line) candidates.push_back(*search.command_line);
  if (!search.user_folder.empty()) candidates.push_back(search.user_folder + kBelowConfigFolder);
  for (const std::u16string& folder : search.system_folders) candidates.push_back(folder + kBelowConfigFolder);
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
