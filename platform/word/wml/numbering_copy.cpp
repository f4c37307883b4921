#include "platform/word/wml/numbering_copy.h"

#include <algorithm>

namespace word::wml {
namespace {

pugi::xml_node ChildWith(const Names& names, const pugi::xml_node& root, std::string_view local,
                         std::string_view attribute, std::string_view value) {
  for (pugi::xml_node child : root.children()) {
    if (names.Is(child, local) && value == names.Value(child, attribute)) return child;
  }
  return {};
}

}  // namespace

std::vector<ListDefinition> ListsNamed(const Names& names, const pugi::xml_node& root,
                                       const std::set<std::string>& ids) {
  std::vector<ListDefinition> lists;
  for (const std::string& id : ids) {
    if (id.empty() || id == "0") continue;
    const pugi::xml_node num = ChildWith(names, root, "num", "numId", id);
    if (!num) continue;
    const std::string abstract_id = names.Value(names.Child(num, "abstractNumId"), "val");
    const pugi::xml_node abstract = ChildWith(names, root, "abstractNum", "abstractNumId", abstract_id);
    if (!abstract) continue;
    lists.push_back({num, abstract});
  }
  return lists;
}

std::map<std::string, std::string> CopyLists(const Names& from_names, Names& to_names, pugi::xml_node to_root,
                                             const std::vector<ListDefinition>& lists) {
  long next_num = 1;
  long next_abstract = 0;
  for (pugi::xml_node n : to_root.children()) {
    if (to_names.Is(n, "num")) next_num = std::max(next_num, to_names.Attribute(n, "numId").as_int() + 1L);
    if (to_names.Is(n, "abstractNum")) {
      next_abstract = std::max(next_abstract, to_names.Attribute(n, "abstractNumId").as_int() + 1L);
    }
  }
  std::map<std::string, std::string> renamed;
  std::map<std::string, std::string> abstract_ids;
  for (const auto& [num, abstract] : lists) {
    const std::string old_abstract = from_names.Value(abstract, "abstractNumId");
    if (!abstract_ids.count(old_abstract)) {
      const std::string id = std::to_string(next_abstract++);
      abstract_ids[old_abstract] = id;
      const pugi::xml_node first_num = to_names.Child(to_root, "num");
      pugi::xml_node copy = first_num ? to_root.insert_copy_before(abstract, first_num) : to_root.append_copy(abstract);
      AdoptNames(from_names, to_names, copy);
      to_names.SetAttribute(copy, "abstractNumId", id);
    }
    const std::string id = std::to_string(next_num++);
    renamed[from_names.Value(num, "numId")] = id;
    const pugi::xml_node cleanup = to_names.Child(to_root, "numIdMacAtCleanup");
    pugi::xml_node copy = cleanup ? to_root.insert_copy_before(num, cleanup) : to_root.append_copy(num);
    AdoptNames(from_names, to_names, copy);
    to_names.SetAttribute(copy, "numId", id);
    to_names.SetAttribute(to_names.Child(copy, "abstractNumId"), "val", abstract_ids[old_abstract]);
  }
  return renamed;
}

}  // namespace word::wml
