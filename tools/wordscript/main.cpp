// wordscript SCRIPT: runs a file of VB-style automation statements against the
// class registry, with the embedded Word engine registered as
// "Word.Application" when it is part of the build.
#include <iostream>

#include "tools/wordscript/run_script.h"

#ifdef DOLMET_HAVE_WORD_SERVER
#include "platform/word/server/register.h"
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wordscript SCRIPT\n";
    return 2;
  }
#ifdef DOLMET_HAVE_WORD_SERVER
  word::server::RegisterWordApplication();
#endif
  return wordscript::RunScriptFile(argv[1], std::cout, std::cerr);
}
