#pragma once
// The tool's whole run, apart from registering the servers: read the script,
// parse it, run it with its folder as the current directory, and report.
#include <filesystem>
#include <ostream>
#include <string_view>

namespace wordscript {

// Relative paths a script hands to a server resolve against the script's
// folder, because the script runs there; OutputDir() still names the folder
// the tool was started in. Returns the exit status: 0 on success; 1 after a
// syntax or run-time error, reported on `err` as
// "Run-time error 'N': description (line L)"; 2 when the file cannot be read.
// The current directory is restored before returning.
int RunScriptFile(const std::filesystem::path& script, std::ostream& out, std::ostream& err);

// The same on a script's text (UTF-8, a leading byte-order mark allowed),
// without changing the current directory.
int RunScriptText(std::string_view utf8, const std::filesystem::path& script_dir,
                  const std::filesystem::path& output_dir, std::ostream& out, std::ostream& err);

}  // namespace wordscript
