#pragma once
// Where the running program is. Names and paths go both ways through rt::PathOfFileName and
// rt::FileNameOfPath.
#include <filesystem>

namespace word::server {

// The folder that holds the running program, its name's bytes as the system gives them: the
// link the kernel keeps to the executable, or `argv0` made absolute where there is none.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace word::server
