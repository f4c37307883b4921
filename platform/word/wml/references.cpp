#include "platform/word/wml/references.h"

#include <string_view>

namespace word::wml {

IdReference IdReferenceOf(const Names& names, const pugi::xml_node& node) { return IdReferenceOf(names.Local(node)); }

IdReference IdReferenceOf(const char* main_local) {
  if (!main_local) return IdReference::kNone;
  const std::string_view local = main_local;
  if (local == "pStyle" || local == "rStyle" || local == "tblStyle") return IdReference::kStyle;
  if (local == "numId") return IdReference::kNumbering;
  return IdReference::kNone;
}

pugi::xml_attribute ReferencedId(const Names& names, const pugi::xml_node& node) {
  return names.Attribute(node, "val");
}

}  // namespace word::wml
