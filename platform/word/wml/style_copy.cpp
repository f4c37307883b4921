#include "platform/word/wml/style_copy.h"

#include <map>
#include <set>

#include "platform/word/wml/references.h"
#include "platform/word/wml/walk.h"

namespace word::wml {

std::vector<pugi::xml_node> CopyUsedStyles(const Names& from_names, const pugi::xml_node& from_root, Names& to_names,
                                           pugi::xml_node to_root, const std::vector<std::string>& ids) {
  std::map<std::string, pugi::xml_node> source_by_id;
  for (pugi::xml_node s : from_root.children()) {
    if (from_names.Is(s, "style")) source_by_id[from_names.Value(s, "styleId")] = s;
  }
  std::set<std::string> existing;
  for (pugi::xml_node s : to_root.children()) {
    if (to_names.Is(s, "style")) existing.insert(to_names.Value(s, "styleId"));
  }
  std::vector<pugi::xml_node> added;
  std::vector<std::string> pending(ids.begin(), ids.end());
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string id = pending.back();
    pending.pop_back();
    if (!seen.insert(id).second) continue;
    const auto it = source_by_id.find(id);
    if (it == source_by_id.end()) continue;
    for (const char* link : {"basedOn", "link", "next"}) {
      const pugi::xml_node ref = from_names.Child(it->second, link);
      if (ref) pending.emplace_back(from_names.Value(ref, "val"));
    }
    if (existing.count(id)) continue;
    pugi::xml_node copy = to_root.append_copy(it->second);
    AdoptNames(from_names, to_names, copy);
    added.push_back(copy);
  }
  return added;
}

std::vector<pugi::xml_attribute> ListIdsIn(const Names& names, const pugi::xml_node& node) {
  std::vector<pugi::xml_attribute> ids;
  ForEachElement(node, [&](pugi::xml_node n) {
    if (IdReferenceOf(names, n) == IdReference::kNumbering) ids.push_back(ReferencedId(names, n));
  });
  return ids;
}

}  // namespace word::wml
