#include "platform/word/wml/theme.h"

#include "platform/word/wml/names.h"

namespace word::wml {

namespace {

ThemeFontSet ReadFontSet(const Names& names, const pugi::xml_node& set) {
  auto typeface = [&](const char* slot) {
    return std::string(names.Child(set, slot, Ns::kDrawing).attribute("typeface").value());
  };
  return ThemeFontSet{typeface("latin"), typeface("ea"), typeface("cs")};
}

}  // namespace

ThemeFonts ReadThemeFonts(const pugi::xml_node& theme) {
  ThemeFonts fonts;
  if (!theme) return fonts;
  const Names names = Names::Of(theme);
  // The font scheme is found where it is, as far down as the theme's elements go (a theme
  // override part roots it one level higher); without recursion, for a hostile depth.
  pugi::xml_node scheme;
  pugi::xml_node node = theme.first_child();
  while (node && !scheme) {
    if (node.type() == pugi::node_element && names.Is(node, "fontScheme", Ns::kDrawing)) {
      scheme = node;
      break;
    }
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != theme && !node.next_sibling()) node = node.parent();
    if (node == theme) break;
    node = node.next_sibling();
  }
  fonts.major = ReadFontSet(names, names.Child(scheme, "majorFont", Ns::kDrawing));
  fonts.minor = ReadFontSet(names, names.Child(scheme, "minorFont", Ns::kDrawing));
  return fonts;
}

}  // namespace word::wml
