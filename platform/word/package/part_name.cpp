#include "platform/word/package/internal/part_name.h"

namespace word::package {

std::string_view WithoutLeadingSlash(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return name;
}

std::string PartKey(std::string_view name) {
  std::string key(WithoutLeadingSlash(name));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool SamePartName(std::string_view a, std::string_view b) { return PartKey(a) == PartKey(b); }

}  // namespace word::package
