#include "platform/word/view/internal/properties.h"

#include "platform/word/wml/integers.h"

#include <charconv>
#include <cstring>
#include <utility>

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
  Over(size_cs_half_points, over.size_cs_half_points);
  Over(bold_cs, over.bold_cs);
  Over(italic_cs, over.italic_cs);
  Over(rtl, over.rtl);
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

RunProperties RunProperties::ComplexScript() const {
  RunProperties complex = *this;
  complex.size_half_points = size_cs_half_points ? size_cs_half_points : size_half_points;
  complex.bold = bold_cs.value_or(false);
  complex.italic = italic_cs.value_or(false);
  // The complex script font first; the others stand in for what it lacks.
  if (font_cs) complex.font_hansi = complex.font_ascii = font_cs;
  complex.theme_ascii.reset();
  complex.theme_hansi.reset();
  return complex;
}

bool HasComplexScript(std::u16string_view text) {
  for (char16_t c : text) {
    // Hebrew, Arabic, Syriac, Thaana, N'Ko ... and their presentation forms.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  }
  return false;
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
  Over(auto_space_before, over.auto_space_before);
  Over(auto_space_after, over.auto_space_after);
  Over(line, over.line);
  Over(line_rule, over.line_rule);
  Over(page_break_before, over.page_break_before);
  Over(bidi, over.bidi);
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
    if (kind == "clear")
      tabs.erase(position);
    else
      tabs[position] = kind;
  }
  for (const auto& [position, leader] : over.tab_leaders) tab_leaders[position] = leader;
}

std::optional<int> ReadInt(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return wml::ReadInteger(attribute.value());
}

std::optional<bool> ReadToggle(const pugi::xml_node& node, const wml::Names& ns) {
  if (!node) return std::nullopt;
  pugi::xml_attribute value = ns.Attribute(node, "val");
  if (!value) return true;
  std::string_view text = value.value();
  return !(text == "0" || text == "false" || text == "off" || text == "none");
}

RunProperties ReadRunProperties(const pugi::xml_node& r_pr, const wml::Names& ns) {
  RunProperties properties;
  if (!r_pr) return properties;
  if (pugi::xml_node style = ns.Child(r_pr, "rStyle")) properties.style_id = ReadString(ns.Attribute(style, "val"));
  if (pugi::xml_node fonts = ns.Child(r_pr, "rFonts")) {
    properties.font_ascii = ReadString(ns.Attribute(fonts, "ascii"));
    properties.font_hansi = ReadString(ns.Attribute(fonts, "hAnsi"));
    properties.font_cs = ReadString(ns.Attribute(fonts, "cs"));
    properties.font_east_asia = ReadString(ns.Attribute(fonts, "eastAsia"));
    properties.theme_ascii = ReadString(ns.Attribute(fonts, "asciiTheme"));
    properties.theme_hansi = ReadString(ns.Attribute(fonts, "hAnsiTheme"));
  }
  if (pugi::xml_node size = ns.Child(r_pr, "sz")) properties.size_half_points = ReadInt(ns.Attribute(size, "val"));
  if (pugi::xml_node size = ns.Child(r_pr, "szCs")) {
    properties.size_cs_half_points = ReadInt(ns.Attribute(size, "val"));
  }
  properties.bold_cs = ReadToggle(ns.Child(r_pr, "bCs"), ns);
  properties.italic_cs = ReadToggle(ns.Child(r_pr, "iCs"), ns);
  properties.rtl = ReadToggle(ns.Child(r_pr, "rtl"), ns);
  properties.bold = ReadToggle(ns.Child(r_pr, "b"), ns);
  properties.italic = ReadToggle(ns.Child(r_pr, "i"), ns);
  properties.caps = ReadToggle(ns.Child(r_pr, "caps"), ns);
  properties.small_caps = ReadToggle(ns.Child(r_pr, "smallCaps"), ns);
  properties.strike = ReadToggle(ns.Child(r_pr, "strike"), ns);
  if (std::optional<bool> double_strike = ReadToggle(ns.Child(r_pr, "dstrike"), ns); double_strike && *double_strike) {
    properties.strike = true;
  }
  properties.vanish = ReadToggle(ns.Child(r_pr, "vanish"), ns);
  if (pugi::xml_node underline = ns.Child(r_pr, "u")) {
    properties.underline = ReadString(ns.Attribute(underline, "val")).value_or("single");
  }
  if (pugi::xml_node color = ns.Child(r_pr, "color")) properties.color = ReadString(ns.Attribute(color, "val"));
  if (pugi::xml_node highlight = ns.Child(r_pr, "highlight")) {
    properties.highlight = ReadString(ns.Attribute(highlight, "val"));
  }
  if (pugi::xml_node shading = ns.Child(r_pr, "shd")) properties.shading = ReadString(ns.Attribute(shading, "fill"));
  if (pugi::xml_node align = ns.Child(r_pr, "vertAlign")) {
    properties.vertical_align = ReadString(ns.Attribute(align, "val"));
  }
  if (pugi::xml_node spacing = ns.Child(r_pr, "spacing"))
    properties.spacing_twips = ReadInt(ns.Attribute(spacing, "val"));
  return properties;
}

ParagraphProperties ReadParagraphProperties(const pugi::xml_node& p_pr, const wml::Names& ns) {
  ParagraphProperties properties;
  if (!p_pr) return properties;
  if (pugi::xml_node style = ns.Child(p_pr, "pStyle")) properties.style_id = ReadString(ns.Attribute(style, "val"));
  if (pugi::xml_node jc = ns.Child(p_pr, "jc")) properties.alignment = ReadString(ns.Attribute(jc, "val"));
  if (pugi::xml_node ind = ns.Child(p_pr, "ind")) {
    // "start"/"end" are the newer names of "left"/"right".
    properties.indent_left = ReadInt(ns.Attribute(ind, "left"));
    if (!properties.indent_left) properties.indent_left = ReadInt(ns.Attribute(ind, "start"));
    properties.indent_right = ReadInt(ns.Attribute(ind, "right"));
    if (!properties.indent_right) properties.indent_right = ReadInt(ns.Attribute(ind, "end"));
    properties.indent_first_line = ReadInt(ns.Attribute(ind, "firstLine"));
    properties.indent_hanging = ReadInt(ns.Attribute(ind, "hanging"));
  }
  if (pugi::xml_node spacing = ns.Child(p_pr, "spacing")) {
    properties.space_before = ReadInt(ns.Attribute(spacing, "before"));
    properties.space_after = ReadInt(ns.Attribute(spacing, "after"));
    properties.line = ReadInt(ns.Attribute(spacing, "line"));
    properties.line_rule = ReadString(ns.Attribute(spacing, "lineRule"));
    for (auto [name, field] : {std::pair{"beforeAutospacing", &properties.auto_space_before},
                               std::pair{"afterAutospacing", &properties.auto_space_after}}) {
      if (pugi::xml_attribute on = ns.Attribute(spacing, name)) {
        std::string_view text = on.value();
        *field = !(text == "0" || text == "false" || text == "off");
      }
    }
  }
  properties.page_break_before = ReadToggle(ns.Child(p_pr, "pageBreakBefore"), ns);
  properties.bidi = ReadToggle(ns.Child(p_pr, "bidi"), ns);
  properties.contextual_spacing = ReadToggle(ns.Child(p_pr, "contextualSpacing"), ns);
  properties.keep_next = ReadToggle(ns.Child(p_pr, "keepNext"), ns);
  properties.keep_lines = ReadToggle(ns.Child(p_pr, "keepLines"), ns);
  properties.widow_control = ReadToggle(ns.Child(p_pr, "widowControl"), ns);
  if (pugi::xml_node level = ns.Child(p_pr, "outlineLvl"))
    properties.outline_level = ReadInt(ns.Attribute(level, "val"));
  if (pugi::xml_node shading = ns.Child(p_pr, "shd")) properties.shading = ReadString(ns.Attribute(shading, "fill"));
  if (pugi::xml_node num = ns.Child(p_pr, "numPr")) {
    if (pugi::xml_node id = ns.Child(num, "numId")) properties.num_id = ReadInt(ns.Attribute(id, "val"));
    if (pugi::xml_node level = ns.Child(num, "ilvl")) properties.num_level = ReadInt(ns.Attribute(level, "val"));
  }
  if (pugi::xml_node tabs = ns.Child(p_pr, "tabs")) {
    for (pugi::xml_node tab = tabs.first_child(); tab; tab = tab.next_sibling()) {
      if (!ns.Is(tab, "tab")) continue;
      std::optional<int> position = ReadInt(ns.Attribute(tab, "pos"));
      if (!position) continue;
      properties.tabs[*position] = ns.Attribute(tab, "val").value();
      std::string_view leader = ns.Attribute(tab, "leader").value();
      if (!leader.empty() && leader != "none") properties.tab_leaders[*position] = std::string(leader);
    }
  }
  return properties;
}

}  // namespace word::view
