#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "platform/word/convert/private_folder.h"

namespace word::convert {

std::filesystem::path MakePrivateFolder(const std::filesystem::path& root) {
  // mkdtemp makes the folder with mode 0700, atomically under a name of its choosing.
  std::string pattern =
      ((root.empty() ? std::filesystem::temp_directory_path() : root) / "dolmet-convert-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace word::convert
