#include "platform/word/wml/fonts.h"

#include <string_view>

namespace word::wml {

std::vector<pugi::xml_node> FontsOf(const Names& names, const pugi::xml_node& root) {
  std::vector<pugi::xml_node> fonts;
  for (pugi::xml_node child : root.children()) {
    if (names.Is(child, "font")) fonts.push_back(child);
  }
  return fonts;
}

const char* FontName(const Names& names, const pugi::xml_node& font) { return names.Value(font, "name"); }

void RemoveEmbeddedFonts(const Names& names, pugi::xml_node font) {
  for (pugi::xml_node child = font.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    const char* local = names.Local(child);
    if (local && std::string_view(local).starts_with("embed")) font.remove_child(child);
    child = next;
  }
}

}  // namespace word::wml
