// wordscript SCRIPT: runs a file of VB-style automation statements against the
// class registry, with the embedded Word engine registered as
// "Word.Application".
#include <ostream>
#include <string>
#include <vector>

#include "tools/wordscript/run_script.h"

#include "platform/runtime/console_output.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/program_arguments.h"
#include "platform/word/server/register.h"

int main(int argc, char** argv) {
  rt::StandardStreamBuffer out_buffer(rt::StandardStream::kOutput);
  rt::StandardStreamBuffer err_buffer(rt::StandardStream::kError);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  const std::vector<std::u16string> arguments = rt::ProgramArguments(argc, argv);
  if (arguments.size() != 1) {
    err << "usage: wordscript SCRIPT\n";
    return 2;
  }
  word::server::RegisterWordApplication();
  return wordscript::RunScriptFile(rt::PathOfFileName(arguments[0]), out, err);
}
