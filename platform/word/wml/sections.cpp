#include "platform/word/wml/sections.h"

namespace word::wml {

bool IsHeaderOrFooterReference(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "headerReference") || names.Is(node, "footerReference");
}

PageSetup ReadPageSetup(const Names& names, const pugi::xml_node& section) {
  PageSetup page;
  const pugi::xml_node size = names.Child(section, "pgSz");
  const pugi::xml_node margins = names.Child(section, "pgMar");
  const auto twips = [&](const pugi::xml_node& node, const char* local) {
    return names.Attribute(node, local).as_int(0);
  };
  page.has_size = static_cast<bool>(size);
  page.width = twips(size, "w");
  page.height = twips(size, "h");
  page.top = twips(margins, "top");
  page.bottom = twips(margins, "bottom");
  page.left = twips(margins, "left");
  page.right = twips(margins, "right");
  page.gutter = twips(margins, "gutter");
  return page;
}

int TextWidth(const PageSetup& page) {
  const int width = page.width - page.left - page.right - page.gutter;
  return page.has_size && width > 0 ? width : 0;
}

}  // namespace word::wml
