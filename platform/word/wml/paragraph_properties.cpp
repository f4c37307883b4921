#include "platform/word/wml/paragraph_properties.h"

#include <utility>

#include "platform/word/wml/internal/integers.h"

namespace word::wml {

namespace {

template <typename T>
void Over(std::optional<T>& base, const std::optional<T>& over) {
  if (over) base = over;
}

std::optional<int> ReadMeasure(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return ReadInteger(attribute.value());
}

TabKind ReadTabKind(std::string_view value) {
  if (value == "clear") return TabKind::kClear;
  if (value == "bar") return TabKind::kBar;
  if (value == "num") return TabKind::kList;
  if (value == "right" || value == "end") return TabKind::kRight;
  if (value == "center") return TabKind::kCenter;
  if (value == "decimal") return TabKind::kDecimal;
  return TabKind::kLeft;
}

TabLeader ReadTabLeader(std::string_view value) {
  if (value.empty() || value == "none") return TabLeader::kNone;
  if (value == "hyphen") return TabLeader::kHyphen;
  if (value == "underscore" || value == "heavy") return TabLeader::kUnderscore;
  if (value == "middleDot") return TabLeader::kMiddleDot;
  return TabLeader::kDot;
}

}  // namespace

Alignment ReadAlignment(std::string_view value) {
  if (value == "both" || value == "distribute" || value.ends_with("Kashida")) return Alignment::kJustify;
  if (value == "center") return Alignment::kCenter;
  if (value == "right" || value == "end") return Alignment::kRight;
  return Alignment::kLeft;
}

void ParagraphFormat::Layer(const ParagraphFormat& over) {
  Over(style_id, over.style_id);
  Over(alignment, over.alignment);
  Over(indent_left, over.indent_left);
  Over(indent_right, over.indent_right);
  // First-line and hanging indents exclude each other: the level that sets one cancels the
  // other inherited from below.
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
    if (kind == TabKind::kClear)
      tabs.erase(position);
    else
      tabs[position] = kind;
  }
  for (const auto& [position, leader] : over.tab_leaders) tab_leaders[position] = leader;
}

ParagraphFormat ReadParagraphFormat(const Names& names, const pugi::xml_node& p_pr) {
  ParagraphFormat format;
  if (!p_pr) return format;
  auto on_off = [&](const char* element) { return ReadOnOff(names, names.Child(p_pr, element)); };
  if (pugi::xml_node style = names.Child(p_pr, "pStyle")) {
    if (pugi::xml_attribute id = names.Attribute(style, "val")) format.style_id = id.value();
  }
  if (pugi::xml_node jc = names.Child(p_pr, "jc")) {
    if (pugi::xml_attribute value = names.Attribute(jc, "val")) format.alignment = ReadAlignment(value.value());
  }
  if (pugi::xml_node ind = names.Child(p_pr, "ind")) {
    // "start"/"end" are the newer names of "left"/"right".
    format.indent_left = ReadMeasure(names.Attribute(ind, "left"));
    if (!format.indent_left) format.indent_left = ReadMeasure(names.Attribute(ind, "start"));
    format.indent_right = ReadMeasure(names.Attribute(ind, "right"));
    if (!format.indent_right) format.indent_right = ReadMeasure(names.Attribute(ind, "end"));
    format.indent_first_line = ReadMeasure(names.Attribute(ind, "firstLine"));
    format.indent_hanging = ReadMeasure(names.Attribute(ind, "hanging"));
  }
  if (pugi::xml_node spacing = names.Child(p_pr, "spacing")) {
    format.space_before = ReadMeasure(names.Attribute(spacing, "before"));
    format.space_after = ReadMeasure(names.Attribute(spacing, "after"));
    format.line = ReadMeasure(names.Attribute(spacing, "line"));
    if (pugi::xml_attribute rule = names.Attribute(spacing, "lineRule")) {
      std::string_view text = rule.value();
      format.line_rule = text == "exact" ? LineRule::kExact : text == "atLeast" ? LineRule::kAtLeast : LineRule::kAuto;
    }
    format.auto_space_before = ReadOnOff(names.Attribute(spacing, "beforeAutospacing"));
    format.auto_space_after = ReadOnOff(names.Attribute(spacing, "afterAutospacing"));
  }
  format.page_break_before = on_off("pageBreakBefore");
  format.bidi = on_off("bidi");
  format.contextual_spacing = on_off("contextualSpacing");
  format.keep_next = on_off("keepNext");
  format.keep_lines = on_off("keepLines");
  format.widow_control = on_off("widowControl");
  if (pugi::xml_node level = names.Child(p_pr, "outlineLvl")) {
    format.outline_level = ReadMeasure(names.Attribute(level, "val"));
  }
  if (pugi::xml_node shading = names.Child(p_pr, "shd")) {
    if (pugi::xml_attribute fill = names.Attribute(shading, "fill")) format.shading = ReadColor(fill.value());
  }
  if (pugi::xml_node num = names.Child(p_pr, "numPr")) {
    if (pugi::xml_node id = names.Child(num, "numId")) format.num_id = ReadMeasure(names.Attribute(id, "val"));
    if (pugi::xml_node level = names.Child(num, "ilvl")) format.num_level = ReadMeasure(names.Attribute(level, "val"));
  }
  if (pugi::xml_node tabs = names.Child(p_pr, "tabs")) {
    for (pugi::xml_node tab = tabs.first_child(); tab; tab = tab.next_sibling()) {
      if (!names.Is(tab, "tab")) continue;
      std::optional<int> position = ReadMeasure(names.Attribute(tab, "pos"));
      if (!position) continue;
      format.tabs[*position] = ReadTabKind(names.Attribute(tab, "val").value());
      if (TabLeader leader = ReadTabLeader(names.Attribute(tab, "leader").value()); leader != TabLeader::kNone) {
        format.tab_leaders[*position] = leader;
      }
    }
  }
  format.ends_section = static_cast<bool>(names.Child(p_pr, "sectPr"));
  return format;
}

}  // namespace word::wml
