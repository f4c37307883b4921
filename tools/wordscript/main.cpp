// wordscript SCRIPT: runs a file of VB-style automation statements against the
// class registry, with the embedded Word engine registered as
// "Word.Application".
#include <iostream>

#include "tools/wordscript/run_script.h"

#include "platform/word/server/register.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wordscript SCRIPT\n";
    return 2;
  }
  word::server::RegisterWordApplication();
  return wordscript::RunScriptFile(argv[1], std::cout, std::cerr);
}
