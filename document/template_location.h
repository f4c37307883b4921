#pragma once
// Where the template comes from, first found: the file given on the command
// line (dolmet --template FILE); the user's own
// $XDG_CONFIG_HOME/dolmet/templates/template1.doc (~/.config when unset;
// %APPDATA%\Dolmet\templates on Windows); each of
// $XDG_CONFIG_DIRS/dolmet/templates/template1.doc (/etc/xdg when unset;
// %ProgramData%\Dolmet\templates on Windows), where a department puts its
// template for every user of a machine; and last the program's own
// templates/template1.doc, which a package upgrade replaces.
#include <optional>
#include <string>
#include <vector>

namespace modMain {

struct TemplateSearch {
  std::optional<std::u16string> command_line;  // taken as given, found or not
  std::u16string user_folder;                  // the program's folder of the user's settings
  std::vector<std::u16string> system_folders;  // and of the machine's
  std::u16string program_folder;
};

// The settings folders of this system (rt::UserConfigFolder, rt::SystemConfigFolders).
TemplateSearch TemplateSearchOf(const std::u16string& program_folder, std::optional<std::u16string> command_line);

// Every place looked at, in order; the program's own is the last.
std::vector<std::u16string> TemplateCandidates(const TemplateSearch& search);

// The command line's file when there is one; else the first candidate that is a
// file; else the program's own place, so that a missing template is reported
// where the program keeps it.
std::u16string FindTemplate(const TemplateSearch& search);

// The command line's choice for this run (the entry point sets it before Main).
void UseTemplateFromCommandLine(std::optional<std::u16string> file);
// The template StartWord opens: FindTemplate for the program's folder, the
// environment and the command line's choice.
std::u16string TemplateFile();

}  // namespace modMain
