#include "platform/word/server/relationship_types.h"

#include <array>

namespace word::server {

std::string_view RelationshipKind(std::string_view type) {
  const size_t slash = type.rfind('/');
  return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

bool IsDocumentWideKind(std::string_view kind) {
  static constexpr std::array<std::string_view, 9> kKinds = {
      "styles", "numbering", "theme", "fontTable", "settings", "footnotes", "endnotes", "comments", "webSettings"};
  for (std::string_view k : kKinds) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace word::server
