#include "tests/whole_run/peer_tools.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/runtime/utf16.h"

namespace fs = std::filesystem;

namespace whole_run {

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  const std::string folders = path;
  for (size_t from = 0; from <= folders.size();) {
    const size_t to = std::min(folders.find(':', from), folders.size());
    if (to > from) {
      const fs::path candidate = fs::path(folders.substr(from, to - from)) / name;
      std::error_code ignored;
      if (fs::is_regular_file(candidate, ignored)) return candidate;
    }
    from = to + 1;
  }
  return std::nullopt;
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  for (char ch : path.string()) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

bool RunCommand(const std::string& command, const fs::path& log) {
  const std::string full = command + " > " + Quoted(log) + " 2>&1";
  return std::system(full.c_str()) == 0;
}

std::string ConvertWithLibreOffice(const fs::path& soffice, const std::vector<fs::path>& files,
                                   const std::string& target, const fs::path& out_folder, const fs::path& profile) {
  // Bounded, so that a converter that hangs fails the test instead of the
  // whole run; a UTF-8 locale, so that file names and text pass unchanged
  // whatever the test runner's environment says.
  std::string command = "LC_ALL=C.UTF-8 timeout 100 " + Quoted(soffice) +
                        " --headless --norestore --nologo -env:UserInstallation=file://" + profile.string() +
                        " --convert-to " + Quoted(target) + " --outdir " + Quoted(out_folder);
  for (const fs::path& file : files) command += " " + Quoted(file);
  const fs::path log = out_folder.parent_path() / (out_folder.filename().string() + "-conversion.log");
  fs::create_directories(out_folder);
  if (!RunCommand(command, log)) return command + "\n" + ReadBytes(log);
  for (const fs::path& file : files) {
    const std::string extension = target.substr(0, target.find(':'));
    const fs::path produced = out_folder / file.filename().replace_extension(extension);
    if (!fs::exists(produced)) return "LibreOffice wrote no " + produced.string() + "\n" + ReadBytes(log);
  }
  return "";
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::u16string> ReadLines(const fs::path& path) {
  std::string bytes = ReadBytes(path);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::vector<std::u16string> lines;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t to = bytes.find('\n', from);
    if (to == std::string::npos) to = bytes.size();
    std::string line = bytes.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(rt::FromUtf8(line));
    from = to + 1;
  }
  return lines;
}

}  // namespace whole_run
