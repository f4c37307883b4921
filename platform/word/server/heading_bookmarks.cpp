#include "platform/word/server/internal/heading_bookmarks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/bookmarks.h"

namespace word::server {
namespace {
constexpr long long kLargestId = std::numeric_limits<int32_t>::max();
}

HeadingBookmarks::HeadingBookmarks(wml::Names& names, const pugi::xml_node& body) : names_(names) {
  long long largest = -1;
  story::detail::ForEachElement(body, [&](const pugi::xml_node& node) {
    if (!wml::IsBookmarkStart(names_, node)) return;
    used_names_.insert(wml::BookmarkName(names_, node));
    // An id out of range (pugixml saturates what does not fit) is no id a new one could clash with.
    const long long id = wml::BookmarkId(names_, node).as_llong(-1);
    if (id < 0 || id > kLargestId) return;
    used_ids_.insert(id);
    largest = std::max(largest, id);
  });
  next_id_ = largest < kLargestId ? largest + 1 : 0;
}

std::string HeadingBookmarks::NewId() {
  while (used_ids_.count(next_id_) || next_id_ > kLargestId) next_id_ = next_id_ > kLargestId ? 0 : next_id_ + 1;
  used_ids_.insert(next_id_);
  return std::to_string(next_id_++);
}

std::string HeadingBookmarks::On(const pugi::xml_node& paragraph) {
  const auto known = made_.find(paragraph.internal_object());
  if (known != made_.end()) return known->second;
  std::string bookmark;
  story::detail::ForEachElement(paragraph, [&](const pugi::xml_node& node) {
    if (!bookmark.empty() || !wml::IsBookmarkStart(names_, node)) return;
    const std::string_view name = wml::BookmarkName(names_, node);
    if (name.substr(0, 4) == "_Toc") bookmark = name;
  });
  if (bookmark.empty()) {
    do {
      bookmark = "_Toc" + std::to_string(next_number_++);
    } while (used_names_.count(bookmark));
    used_names_.insert(bookmark);
    wml::InsertParagraphBookmark(names_, paragraph, NewId(), bookmark);
  }
  return made_[paragraph.internal_object()] = bookmark;
}

}  // namespace word::server
