#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/runtime/program_arguments.h"

namespace rt {

// The system splits its own wide command line as the C library splits argv.
std::vector<std::u16string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::u16string> arguments;
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view word(words[i]);
    arguments.emplace_back(word.begin(), word.end());
  }
  ::LocalFree(words);
  return arguments;
}

}  // namespace rt
