#include "platform/word/wml/empty_part.h"

#include "platform/word/package/part_types.h"
#include "platform/word/wml/namespaces.h"

namespace word::wml {

std::string EmptyPartXml(std::string_view kind, bool strict, bool with_relationships) {
  // Every such part's root is named after its kind, but the font table's.
  const std::string_view root = kind == package::kFontTableKind ? "fonts" : kind;
  std::string xml = "<w:" + std::string(root) + " xmlns:w=\"" + (strict ? kStrictMainNamespace : kMainNamespace) + "\"";
  if (with_relationships) {
    xml += std::string(" xmlns:r=\"") + (strict ? kStrictRelationshipsNamespace : kRelationshipsNamespace) + "\"";
  }
  return xml + "/>";
}

}  // namespace word::wml
