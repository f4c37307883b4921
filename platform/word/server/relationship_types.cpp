#include "platform/word/server/internal/relationship_types.h"

#include <array>

#include "platform/word/package/part_types.h"

namespace word::server {

bool IsDocumentWideKind(std::string_view kind) {
  static constexpr std::array<std::string_view, 9> kKinds = {
      package::kStylesKind,    package::kNumberingKind, package::kThemeKind,
      package::kFontTableKind, package::kSettingsKind,  package::kFootnotesKind,
      package::kEndnotesKind,  package::kCommentsKind,  package::kWebSettingsKind};
  for (std::string_view k : kKinds) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace word::server
