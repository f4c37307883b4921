#pragma once
// A section as the page layout takes it: the page and its margins in twips, clamped to what
// a sheet can hold, the gutter placed, the text columns, and the header and footer parts.
#include <map>
#include <string>

#include "platform/word/view/internal/part_xml.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/wml/sections.h"

namespace word::view {

// `read` laid out: sizes between one and 22 inches, margins leaving at least an inch of
// text, the gutter on the left (the right with rtlGutter, the top with `gutter_at_top`),
// references resolved through `relationships` (external or unknown ones are left out).
Section ToSection(const wml::SectionLayout& read, const std::map<std::string, Relationship>& relationships,
                  bool gutter_at_top);

// The section's text columns from what its w:cols states, within its text width: each
// given column when they are unequal and at least two are usable, else `count` equal ones;
// none (one column) when they would be narrower than a quarter inch.
void SetColumns(const wml::SectionColumns& cols, Section& section);

}  // namespace word::view
