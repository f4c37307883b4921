#include "tools/wordscript/run_script.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "tools/wordscript/interpreter.h"
#include "tools/wordscript/parser.h"
#include "tools/wordscript/script_error.h"

namespace wordscript {
namespace {

// A path in a message: the program's own text of it, whatever the narrow code page can spell.
std::string Shown(const std::filesystem::path& path) { return rt::ToUtf8(rt::FileNameOfPath(path)); }

}  // namespace

int RunScriptText(std::string_view utf8, const std::filesystem::path& script_dir,
                  const std::filesystem::path& output_dir, std::ostream& out, std::ostream& err) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  try {
    const Program program = Parse(rt::FromUtf8(utf8));
    Interpreter interpreter(out, Environment{script_dir, output_dir});
    interpreter.Run(program);
  } catch (const ScriptError& error) {
    out.flush();
    err << rt::ToUtf8(error.Message()) << '\n';
    return 1;
  }
  return 0;
}

int RunScriptFile(const std::filesystem::path& script, std::ostream& out, std::ostream& err) {
  std::ifstream file(script, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file || file.bad()) {
    err << "wordscript: cannot read " << Shown(script) << '\n';
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path started_in = std::filesystem::current_path(ec);
  const std::filesystem::path script_dir =
      std::filesystem::weakly_canonical(std::filesystem::absolute(script), ec).parent_path();
  std::filesystem::current_path(script_dir, ec);
  if (ec) {
    err << "wordscript: cannot enter " << Shown(script_dir) << ": " << ec.message() << '\n';
    return 2;
  }
  const int status = RunScriptText(text.str(), script_dir, started_in, out, err);
  std::filesystem::current_path(started_in, ec);
  return status;
}

}  // namespace wordscript
