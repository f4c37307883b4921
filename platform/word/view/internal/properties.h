#pragma once
// Run and paragraph properties as WordprocessingML states them, each one
// optional so that the levels of the style chain can be layered: docDefaults,
// then the styles from the root of the basedOn chain down, then numbering,
// then the direct properties; a level overrides only what it sets.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::view {

struct RunProperties {
  std::optional<std::string> font_ascii, font_hansi, font_cs, font_east_asia;
  // "minorHAnsi" etc.: the theme's font, which wins over the explicit font
  // of the same slot named beside it; a level that names only an explicit
  // font replaces the theme font it inherits.
  std::optional<std::string> theme_ascii, theme_hansi;
  std::optional<int> size_half_points;
  std::optional<bool> bold, italic, caps, small_caps, strike, vanish;
  // Complex script text (Arabic, Hebrew, ...; a right-to-left run) takes
  // these in place of the size, bold and italic above (w:szCs, w:bCs, w:iCs).
  std::optional<int> size_cs_half_points;
  std::optional<bool> bold_cs, italic_cs, rtl;
  std::optional<std::string> underline;       // the w:u value: single, double, none, …
  std::optional<std::string> color;           // RRGGBB or "auto"
  std::optional<std::string> highlight;       // a named colour
  std::optional<std::string> shading;         // fill RRGGBB
  std::optional<std::string> vertical_align;  // superscript, subscript, baseline
  std::optional<int> spacing_twips;
  std::optional<std::string> style_id;  // w:rStyle, direct properties only

  void Layer(const RunProperties& over);
  // The properties complex script text is drawn with.
  RunProperties ComplexScript() const;
};

// Whether `text` holds characters of a complex (right-to-left) script.
bool HasComplexScript(std::u16string_view text);

struct ParagraphProperties {
  std::optional<std::string> style_id;   // w:pStyle, direct properties only
  std::optional<std::string> alignment;  // the w:jc value
  std::optional<int> indent_left, indent_right, indent_first_line, indent_hanging;
  std::optional<int> space_before, space_after, line;
  // The space before (after) is the application's own (w:beforeAutospacing, w:afterAutospacing).
  std::optional<bool> auto_space_before, auto_space_after;
  std::optional<std::string> line_rule;  // auto, exact, atLeast
  std::optional<bool> page_break_before;
  std::optional<bool> bidi;                // a right-to-left paragraph: its start is on the right
  std::optional<bool> contextual_spacing;  // no spacing between paragraphs of one style
  // Pagination: on the same page as the next paragraph, all lines on one
  // page, no single first or last line of a paragraph alone on a page.
  std::optional<bool> keep_next, keep_lines, widow_control;
  std::optional<int> outline_level;
  std::optional<std::string> shading;
  std::optional<int> num_id, num_level;
  // Tab stops by position in twips; a "clear" stop removes an inherited one.
  std::map<int, std::string> tabs;
  // The leader (dot, hyphen, underscore, …) of the stops that have one.
  std::map<int, std::string> tab_leaders;

  void Layer(const ParagraphProperties& over);
};

// A w:b / w:i / … element: present without w:val means on.
std::optional<bool> ReadToggle(const pugi::xml_node& node, const wml::Names& ns);
// A twips or half-point attribute, clamped into wml::kMeasureRange before any conversion;
// nothing when absent or not a number.
std::optional<int> ReadInt(const pugi::xml_attribute& attribute);

RunProperties ReadRunProperties(const pugi::xml_node& r_pr, const wml::Names& ns);
ParagraphProperties ReadParagraphProperties(const pugi::xml_node& p_pr, const wml::Names& ns);

}  // namespace word::view
