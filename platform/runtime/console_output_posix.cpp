#include <cstdio>

#include "platform/runtime/console_output.h"

namespace rt {

// A terminal here takes the bytes as they are.
void WriteStandard(StandardStream stream, std::string_view utf8) {
  FILE* file = stream == StandardStream::kOutput ? stdout : stderr;
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fflush(file);
}

}  // namespace rt
