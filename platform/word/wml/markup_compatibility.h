#pragma once
// Markup compatibility's mc:Ignorable: the prefixes of namespaces a reader may ignore.
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// The root's mc:Ignorable attribute, or an empty attribute.
pugi::xml_attribute IgnorableAttribute(const Names& names, const pugi::xml_node& root);
// Sets the root's mc:Ignorable to `prefixes` (space-separated).
void SetIgnorable(Names& names, pugi::xml_node root, std::string_view prefixes);

}  // namespace word::wml
