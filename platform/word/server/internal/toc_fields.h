#pragma once
// The TOC fields of a story as they stand in its XML: where each one's code, result and end
// lie, and its switches.
#include <vector>

#include <pugixml.hpp>

#include "platform/word/server/internal/toc_switches.h"
#include "platform/word/wml/names.h"

namespace word::server {

// One complex field whose code names TOC.
struct TocField {
  pugi::xml_node begin_run;
  pugi::xml_node last_code_run;
  pugi::xml_node separate_run;  // empty when the field has no result yet
  pugi::xml_node end_run;
  TocSwitches switches;
};

// The TOC fields of `body`, in reading order. Fields nest (the PAGEREF fields of an old
// result) and span paragraphs; a TOC field inside another field is that field's business
// and is not listed. Deleted runs (w:del, w:moveFrom) are no part of any field.
std::vector<TocField> FindContentsFields(const wml::Names& names, const pugi::xml_node& body);

// Rewrites each TOC field written as a simple field (w:fldSimple) as a complex one with the
// same code and result: a simple field's result lies inside one paragraph, a complex one can
// hold a paragraph for each entry.
void MakeContentsFieldsComplex(wml::Names& names, const pugi::xml_node& body);

// The child of `paragraph` that holds `node` (or is it); empty when `node` is not below it.
inline pugi::xml_node ChildHolding(pugi::xml_node node, const pugi::xml_node& paragraph) {
  while (node && node.parent() != paragraph) node = node.parent();
  return node;
}

}  // namespace word::server
