#include "platform/word/wml/markup_compatibility.h"

namespace word::wml {

pugi::xml_attribute IgnorableAttribute(const Names& names, const pugi::xml_node& root) {
  return names.Attribute(root, "Ignorable", Ns::kMarkupCompatibility);
}

void SetIgnorable(Names& names, pugi::xml_node root, std::string_view prefixes) {
  names.SetAttribute(root, "Ignorable", prefixes, Ns::kMarkupCompatibility);
}

}  // namespace word::wml
