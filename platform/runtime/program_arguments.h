#pragma once
// The program's command-line arguments as the program's strings, each without loss: on POSIX
// argv's bytes as file names (rt::FileNameFromBytes); on Windows the UTF-16 command line the
// system keeps, since argv holds only what the narrow code page can spell.
#include <string>
#include <vector>

namespace rt {

// The arguments after the program's own name.
std::vector<std::u16string> ProgramArguments(int argc, char** argv);

}  // namespace rt
