#include "platform/word/view/properties.h"

#include <charconv>
#include <cstring>

namespace word::view {

namespace {

template <typename T>
void Over(std::optional<T>& base, const std::optional<T>& over) {
  if (over) base = over;
}

std::optional<std::string> ReadString(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

}  // namespace

void RunProperties::Layer(const RunProperties& over) {
  Over(font_ascii, over.font_ascii);
  Over(font_hansi, over.font_hansi);
  Over(font_cs, over.font_cs);
  Over(font_east_asia, over.font_east_asia);
  // An explicit font name at a higher level beats an inherited theme font.
  if (over.font_ascii) theme_ascii.reset();
  if (over.font_hansi) theme_hansi.reset();
  Over(theme_ascii, over.theme_ascii);
  Over(theme_hansi, over.theme_hansi);
  Over(size_half_points, over.size_half_points);
  Over(bold, over.bold);
  Over(italic, over.italic);
  Over(caps, over.caps);
  Over(small_caps, over.small_caps);
  Over(strike, over.strike);
  Over(vanish, over.vanish);
  Over(underline, over.underline);
  Over(color, over.color);
  Over(highlight, over.highlight);
  Over(shading, over.shading);
  Over(vertical_align, over.vertical_align);
  Over(spacing_twips, over.spacing_twips);
  Over(style_id, over.style_id);
}

void ParagraphProperties::Layer(const ParagraphProperties& over) {
  Over(style_id, over.style_id);
  Over(alignment, over.alignment);
  Over(indent_left, over.indent_left);
  Over(indent_right, over.indent_right);
  // First-line and hanging indents exclude each other: the level that sets
  // one cancels the other inherited from below.
  if (over.indent_first_line || over.indent_hanging) {
    indent_first_line = over.indent_first_line;
    indent_hanging = over.indent_hanging;
  }
  Over(space_before, over.space_before);
  Over(space_after, over.space_after);
  Over(line, over.line);
  Over(line_rule, over.line_rule);
  Over(page_break_before, over.page_break_before);
  Over(contextual_spacing, over.contextual_spacing);
  Over(keep_next, over.keep_next);
  Over(keep_lines, over.keep_lines);
  Over(widow_control, over.widow_control);
  Over(outline_level, over.outline_level);
  Over(shading, over.shading);
  Over(num_id, over.num_id);
  Over(num_level, over.num_level);
  for (const auto& [position, kind] : over.tabs) {
    tab_leaders.erase(position);
    if (kind == "clear") tabs.erase(position);
    else tabs[position] = kind;
  }
  for (const auto& [position, leader] : over.tab_leaders) tab_leaders[position] = leader;
}

std::optional<int> ReadInt(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  const char* text = attribute.value();
  const char* end = text + std::strlen(text);
  double value = 0;
  // Some writers emit fractional twips ("567.0"); Word itself writes integers.
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr == text) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> ReadToggle(const pugi::xml_node& node, const Prefixes& ns) {
  if (!node) return std::nullopt;
  pugi::xml_attribute value = Attribute(node, ns.w, "val");
  if (!value) return true;
  std::string_view text = value.value();
  return !(text == "0" || text == "false" || text == "off" || text == "none");
}

RunProperties ReadRunProperties(const pugi::xml_node& r_pr, const Prefixes& ns) {
  RunProperties properties;
  if (!r_pr) return properties;
  const std::string& w = ns.w;
  if (pugi::xml_node style = Child(r_pr, w, "rStyle")) properties.style_id = ReadString(Attribute(style, w, "val"));
  if (pugi::xml_node fonts = Child(r_pr, w, "rFonts")) {
    properties.font_ascii = ReadString(Attribute(fonts, w, "ascii"));
    properties.font_hansi = ReadString(Attribute(fonts, w, "hAnsi"));
    properties.font_cs = ReadString(Attribute(fonts, w, "cs"));
    properties.font_east_asia = ReadString(Attribute(fonts, w, "eastAsia"));
    properties.theme_ascii = ReadString(Attribute(fonts, w, "asciiTheme"));
    properties.theme_hansi = ReadString(Attribute(fonts, w, "hAnsiTheme"));
  }
  if (pugi::xml_node size = Child(r_pr, w, "sz")) properties.size_half_points = ReadInt(Attribute(size, w, "val"));
  properties.bold = ReadToggle(Child(r_pr, w, "b"), ns);
  properties.italic = ReadToggle(Child(r_pr, w, "i"), ns);
  properties.caps = ReadToggle(Child(r_pr, w, "caps"), ns);
  properties.small_caps = ReadToggle(Child(r_pr, w, "smallCaps"), ns);
  properties.strike = ReadToggle(Child(r_pr, w, "strike"), ns);
  if (std::optional<bool> double_strike = ReadToggle(Child(r_pr, w, "dstrike"), ns); double_strike && *double_strike) {
    properties.strike = true;
  }
  properties.vanish = ReadToggle(Child(r_pr, w, "vanish"), ns);
  if (pugi::xml_node underline = Child(r_pr, w, "u")) {
    properties.underline = ReadString(Attribute(underline, w, "val")).value_or("single");
  }
  if (pugi::xml_node color = Child(r_pr, w, "color")) properties.color = ReadString(Attribute(color, w, "val"));
  if (pugi::xml_node highlight = Child(r_pr, w, "highlight")) {
    properties.highlight = ReadString(Attribute(highlight, w, "val"));
  }
  if (pugi::xml_node shading = Child(r_pr, w, "shd")) properties.shading = ReadString(Attribute(shading, w, "fill"));
  if (pugi::xml_node align = Child(r_pr, w, "vertAlign")) {
    properties.vertical_align = ReadString(Attribute(align, w, "val"));
  }
  if (pugi::xml_node spacing = Child(r_pr, w, "spacing")) properties.spacing_twips = ReadInt(Attribute(spacing, w, "val"));
  return properties;
}

ParagraphProperties ReadParagraphProperties(const pugi::xml_node& p_pr, const Prefixes& ns) {
  ParagraphProperties properties;
  if (!p_pr) return properties;
  const std::string& w = ns.w;
  if (pugi::xml_node style = Child(p_pr, w, "pStyle")) properties.style_id = ReadString(Attribute(style, w, "val"));
  if (pugi::xml_node jc = Child(p_pr, w, "jc")) properties.alignment = ReadString(Attribute(jc, w, "val"));
  if (pugi::xml_node ind = Child(p_pr, w, "ind")) {
    // "start"/"end" are the newer names of "left"/"right".
    properties.indent_left = ReadInt(Attribute(ind, w, "left"));
    if (!properties.indent_left) properties.indent_left = ReadInt(Attribute(ind, w, "start"));
    properties.indent_right = ReadInt(Attribute(ind, w, "right"));
    if (!properties.indent_right) properties.indent_right = ReadInt(Attribute(ind, w, "end"));
    properties.indent_first_line = ReadInt(Attribute(ind, w, "firstLine"));
    properties.indent_hanging = ReadInt(Attribute(ind, w, "hanging"));
  }
  if (pugi::xml_node spacing = Child(p_pr, w, "spacing")) {
    properties.space_before = ReadInt(Attribute(spacing, w, "before"));
    properties.space_after = ReadInt(Attribute(spacing, w, "after"));
    properties.line = ReadInt(Attribute(spacing, w, "line"));
    properties.line_rule = ReadString(Attribute(spacing, w, "lineRule"));
  }
  properties.page_break_before = ReadToggle(Child(p_pr, w, "pageBreakBefore"), ns);
  properties.contextual_spacing = ReadToggle(Child(p_pr, w, "contextualSpacing"), ns);
  properties.keep_next = ReadToggle(Child(p_pr, w, "keepNext"), ns);
  properties.keep_lines = ReadToggle(Child(p_pr, w, "keepLines"), ns);
  properties.widow_control = ReadToggle(Child(p_pr, w, "widowControl"), ns);
  if (pugi::xml_node level = Child(p_pr, w, "outlineLvl")) properties.outline_level = ReadInt(Attribute(level, w, "val"));
  if (pugi::xml_node shading = Child(p_pr, w, "shd")) properties.shading = ReadString(Attribute(shading, w, "fill"));
  if (pugi::xml_node num = Child(p_pr, w, "numPr")) {
    if (pugi::xml_node id = Child(num, w, "numId")) properties.num_id = ReadInt(Attribute(id, w, "val"));
    if (pugi::xml_node level = Child(num, w, "ilvl")) properties.num_level = ReadInt(Attribute(level, w, "val"));
  }
  if (pugi::xml_node tabs = Child(p_pr, w, "tabs")) {
    for (pugi::xml_node tab = tabs.first_child(); tab; tab = tab.next_sibling()) {
      if (!Is(tab, w, "tab")) continue;
      std::optional<int> position = ReadInt(Attribute(tab, w, "pos"));
      if (!position) continue;
      properties.tabs[*position] = Attribute(tab, w, "val").value();
      std::string_view leader = Attribute(tab, w, "leader").value();
      if (!leader.empty() && leader != "none") properties.tab_leaders[*position] = std::string(leader);
    }
  }
  return properties;
}

}  // namespace word::view
