#pragma once
// Styles brought from one document's styles part into another's (a paste).
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Copies from the styles root `from_root` into `to_root` the styles `ids` name and those they
// are based on, linked to or followed by, in the destination's prefixes; where both parts
// have a style the destination's own definition wins. Returns the copies.
std::vector<pugi::xml_node> CopyUsedStyles(const Names& from_names, const pugi::xml_node& from_root, Names& to_names,
                                           pugi::xml_node to_root, const std::vector<std::string>& ids);

// The list ids (the w:val of each w:numId) below `node`, in document order.
std::vector<pugi::xml_attribute> ListIdsIn(const Names& names, const pugi::xml_node& node);

}  // namespace word::wml
