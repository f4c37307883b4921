#pragma once
// Lists brought from one document's numbering part into another's (a paste).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// A list instance (w:num) and the abstract definition (w:abstractNum) it takes its levels from.
struct ListDefinition {
  pugi::xml_node num;
  pugi::xml_node abstract_num;
};

// The lists of the numbering root `root` that `ids` name; an empty id, 0 (numbering off) and
// an id without a list or without its abstract definition name none.
std::vector<ListDefinition> ListsNamed(const Names& names, const pugi::xml_node& root,
                                       const std::set<std::string>& ids);

// Copies `lists` (read with `from_names`) into the numbering root `to_root` under ids after its
// own: each abstract definition once, before the first w:num; each instance before
// w:numIdMacAtCleanup. Returns the new id of each copied w:num's old one.
std::map<std::string, std::string> CopyLists(const Names& from_names, Names& to_names, pugi::xml_node to_root,
                                             const std::vector<ListDefinition>& lists);

}  // namespace word::wml
