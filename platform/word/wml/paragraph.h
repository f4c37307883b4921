#pragma once
// Helpers over paragraphs (w:p) and their properties.
#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph_properties.h"

namespace word::wml {

// The paragraph's w:pPr, or an empty node.
pugi::xml_node ParagraphProperties(const Names& names, const pugi::xml_node& paragraph);
// The paragraph mark's run properties (w:pPr/w:rPr), or an empty node.
pugi::xml_node ParagraphMarkProperties(const Names& names, const pugi::xml_node& paragraph);
// True when the paragraph ends a section (w:pPr/w:sectPr).
bool EndsSection(const Names& names, const pugi::xml_node& paragraph);
// The section properties the paragraph ends its section with (w:pPr/w:sectPr), or empty.
pugi::xml_node ParagraphSectionProperties(const Names& names, const pugi::xml_node& paragraph);
// The id of the paragraph's own style (w:pPr/w:pStyle/@w:val), "" when it names none.
const char* ParagraphStyleId(const Names& names, const pugi::xml_node& paragraph);
// The outline level of the paragraph's own properties (w:outlineLvl: 0 to 8 levels, 9 body
// text, which an element without a value means), nothing when it sets none.
std::optional<int> OwnOutlineLevel(const Names& names, const pugi::xml_node& paragraph);
// The paragraph's own list (w:pPr/w:numPr), or an empty node.
pugi::xml_node ParagraphNumberingProperties(const Names& names, const pugi::xml_node& paragraph);
// The section properties a paragraph's properties (a w:pPr) end their section with, or empty.
pugi::xml_node SectionBreakProperties(const Names& names, const pugi::xml_node& properties);

// A new empty w:pPr for `paragraph`, before its current one (or first, when it has none).
pugi::xml_node InsertParagraphProperties(Names& names, pugi::xml_node paragraph);
// Appends a w:pStyle naming the style `style_id` to paragraph properties.
void AppendParagraphStyle(Names& names, pugi::xml_node properties, std::string_view style_id);
// Appends to paragraph properties a w:tabs holding one right-aligned tab stop at `position`
// twips (written "end" in a Strict part, "right" in a Transitional one).
void AppendRightTab(Names& names, pugi::xml_node properties, int position, TabLeader leader);
// Appends the paragraph mark's run properties (w:rPr) to paragraph properties.
pugi::xml_node AppendMarkRunProperties(Names& names, pugi::xml_node properties);

// A new empty w:p right after (before) `block`.
pugi::xml_node InsertEmptyParagraphAfter(Names& names, const pugi::xml_node& block);
pugi::xml_node InsertEmptyParagraphBefore(Names& names, const pugi::xml_node& block);

// A new w:p inserted before `paragraph` with a copy of its w:pPr minus the section break
// (which stays with the paragraph that keeps the original mark). Attributes of the w:p
// (revision ids, paragraph ids) are not copied: they would no longer be unique.
pugi::xml_node InsertParagraphBefore(Names& names, pugi::xml_node paragraph);

// The first child of the paragraph after its w:pPr (where content starts), or empty.
pugi::xml_node FirstContentChild(const Names& names, const pugi::xml_node& paragraph);

}  // namespace word::wml
