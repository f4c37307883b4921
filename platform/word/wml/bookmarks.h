#pragma once
// Bookmarks: w:bookmarkStart (with its w:id and w:name) and the w:bookmarkEnd of the same id.
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

bool IsBookmarkStart(const Names& names, const pugi::xml_node& node);
bool IsBookmarkEnd(const Names& names, const pugi::xml_node& node);
// The bookmark's w:name ("" when absent).
const char* BookmarkName(const Names& names, const pugi::xml_node& start);
// The w:id of a bookmark's start or end, or an empty attribute.
pugi::xml_attribute BookmarkId(const Names& names, const pugi::xml_node& start_or_end);
// Marks the whole content of `paragraph` as the bookmark `name`: its start before the first
// content (after the paragraph properties), its end after the last.
void InsertParagraphBookmark(Names& names, pugi::xml_node paragraph, std::string_view id, std::string_view name);

}  // namespace word::wml
