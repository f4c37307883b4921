#include "platform/word/package/compound_file.h"

namespace word::package {

bool IsCompoundFile(std::string_view bytes) { return bytes.starts_with(kCompoundFileMagic); }

std::string CompoundStreamName(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

bool CompoundFileNamesStream(std::string_view bytes, std::string_view ascii_name) {
  return bytes.find(CompoundStreamName(ascii_name)) != std::string_view::npos;
}

}  // namespace word::package
