#include "platform/word/wml/bookmarks.h"

#include "platform/word/wml/paragraph.h"

namespace word::wml {

bool IsBookmarkStart(const Names& names, const pugi::xml_node& node) { return names.Is(node, "bookmarkStart"); }
bool IsBookmarkEnd(const Names& names, const pugi::xml_node& node) { return names.Is(node, "bookmarkEnd"); }

const char* BookmarkName(const Names& names, const pugi::xml_node& start) { return names.Value(start, "name"); }

pugi::xml_attribute BookmarkId(const Names& names, const pugi::xml_node& start_or_end) {
  return names.Attribute(start_or_end, "id");
}

void InsertParagraphBookmark(Names& names, pugi::xml_node paragraph, std::string_view id, std::string_view name) {
  const pugi::xml_node content = FirstContentChild(names, paragraph);
  pugi::xml_node start = content ? names.InsertChildBefore(paragraph, "bookmarkStart", content)
                                 : names.AppendChild(paragraph, "bookmarkStart");
  names.SetAttribute(start, "id", id);
  names.SetAttribute(start, "name", name);
  names.SetAttribute(names.AppendChild(paragraph, "bookmarkEnd"), "id", id);
}

}  // namespace word::wml
