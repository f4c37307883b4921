#include "platform/runtime/file_names.h"
#include "platform/runtime/program_arguments.h"

namespace rt {

std::vector<std::u16string> ProgramArguments(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(FileNameFromBytes(argv[i]));
  return arguments;
}

}  // namespace rt
