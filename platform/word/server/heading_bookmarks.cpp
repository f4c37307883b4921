#include "platform/word/server/heading_bookmarks.h"

#include <algorithm>

#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/paragraph.h"

namespace word::server {

HeadingBookmarks::HeadingBookmarks(wml::Names& names, const pugi::xml_node& body) : names_(names) {
  story::detail::ForEachElement(body, [&](const pugi::xml_node& node) {
    if (!names_.Is(node, "bookmarkStart")) return;
    used_names_.insert(names_.Value(node, "name"));
    next_id_ = std::max(next_id_, names_.Attribute(node, "id").as_llong(0) + 1);
  });
}

std::string HeadingBookmarks::On(const pugi::xml_node& paragraph) {
  const auto known = made_.find(paragraph.internal_object());
  if (known != made_.end()) return known->second;
  std::string bookmark;
  story::detail::ForEachElement(paragraph, [&](const pugi::xml_node& node) {
    const std::string_view name = names_.Value(node, "name");
    if (bookmark.empty() && names_.Is(node, "bookmarkStart") && name.substr(0, 4) == "_Toc") bookmark = name;
  });
  if (bookmark.empty()) {
    do {
      bookmark = "_Toc" + std::to_string(next_number_++);
    } while (used_names_.count(bookmark));
    used_names_.insert(bookmark);
    const std::string id = std::to_string(next_id_++);
    const pugi::xml_node content = wml::FirstContentChild(names_, paragraph);
    pugi::xml_node start = content ? names_.InsertChildBefore(paragraph, "bookmarkStart", content)
                                   : names_.AppendChild(paragraph, "bookmarkStart");
    names_.SetAttribute(start, "id", id);
    names_.SetAttribute(start, "name", bookmark);
    names_.SetAttribute(names_.AppendChild(paragraph, "bookmarkEnd"), "id", id);
  }
  return made_[paragraph.internal_object()] = bookmark;
}

}  // namespace word::server
