#pragma once
// Hyperlinks (w:hyperlink) the engine writes.
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Appends to `paragraph` a hyperlink to the bookmark `anchor` in the same document, noted in
// the history of followed links as Word writes its contents entries.
pugi::xml_node AppendBookmarkHyperlink(Names& names, pugi::xml_node paragraph, std::string_view anchor);

}  // namespace word::wml
