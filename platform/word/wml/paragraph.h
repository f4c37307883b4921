#pragma once
// Helpers over paragraphs (w:p) and their properties.
#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// The paragraph's w:pPr, or an empty node.
pugi::xml_node ParagraphProperties(const Names& names, const pugi::xml_node& paragraph);
// The paragraph mark's run properties (w:pPr/w:rPr), or an empty node.
pugi::xml_node ParagraphMarkProperties(const Names& names, const pugi::xml_node& paragraph);
// True when the paragraph ends a section (w:pPr/w:sectPr).
bool EndsSection(const Names& names, const pugi::xml_node& paragraph);

// A new w:p inserted before `paragraph` with a copy of its w:pPr minus the section break
// (which stays with the paragraph that keeps the original mark). Attributes of the w:p
// (revision ids, paragraph ids) are not copied: they would no longer be unique.
pugi::xml_node InsertParagraphBefore(Names& names, pugi::xml_node paragraph);

// The first child of the paragraph after its w:pPr (where content starts), or empty.
pugi::xml_node FirstContentChild(const Names& names, const pugi::xml_node& paragraph);

}  // namespace word::wml
