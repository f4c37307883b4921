#pragma once
// Word's own definition of the paragraph style of a table of contents' level ("toc 1" ...),
// written into a styles part that lacks it.
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Appends to the styles part's root the style `id` named `name` (UTF-8) for contents level
// `level` (1 to 9): based on and followed by `base` (none when empty), redefined
// automatically, a little space after each entry and each level indented 11 points further
// than the one above it.
pugi::xml_node AppendContentsStyle(Names& names, pugi::xml_node styles_root, std::string_view id, std::string_view name,
                                   std::string_view base, int level);

}  // namespace word::wml
