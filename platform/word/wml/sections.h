#pragma once
// Section properties (w:sectPr): the page a section is laid out on.
#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// A section's page size and margins in twips, 0 where the file gives none.
struct PageSetup {
  bool has_size = false;  // whether the section has a w:pgSz
  int width = 0;
  int height = 0;
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  int gutter = 0;
};

// True for a section's reference to its header or footer part (w:headerReference,
// w:footerReference).
bool IsHeaderOrFooterReference(const Names& names, const pugi::xml_node& node);

PageSetup ReadPageSetup(const Names& names, const pugi::xml_node& section);
// The width the section leaves for text: the page's width less the left, right and gutter
// margins; 0 when it gives no page size or its margins leave nothing.
int TextWidth(const PageSetup& page);

}  // namespace word::wml
