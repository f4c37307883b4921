#include "platform/word/wml/references.h"

#include <string_view>

namespace word::wml {

IdReference IdReferenceOf(const Names& names, const pugi::xml_node& node) { return IdReferenceOf(names.Local(node)); }

pugi::xml_attribute ReferencedId(const Names& names, const pugi::xml_node& node) {
  return names.Attribute(node, "val");
}

}  // namespace word::wml
