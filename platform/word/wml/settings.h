#pragma once
// The document settings part (w:settings).
#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Copies into the settings root `to_root` the settings of `from_root` that shape the pages
// and the text flow (margins mirrored, tab stops, hyphenation, odd and even headers, note
// properties, the theme's font language and colour map), each replacing the destination's
// own and placed where the schema orders it. Returns whether anything was copied.
bool CarryLayoutSettings(const Names& from_names, const pugi::xml_node& from_root, Names& to_names,
                         pugi::xml_node to_root);

}  // namespace word::wml
