#pragma once
// The font table part (w:fonts).
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// The fonts (w:font) the table's root lists.
std::vector<pugi::xml_node> FontsOf(const Names& names, const pugi::xml_node& root);
// A font's w:name, "" when absent.
const char* FontName(const Names& names, const pugi::xml_node& font);
// Removes a font's embedded files (w:embedRegular, w:embedBold, ...): they belong to the
// font table they came from.
void RemoveEmbeddedFonts(const Names& names, pugi::xml_node font);

}  // namespace word::wml
