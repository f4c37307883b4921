#pragma once
// Paragraph properties (w:pPr) as the window lays them out, each one optional so that the
// levels of the format's order (defaults, table style, paragraph style, numbering level,
// direct) layer: a level overrides only what it states.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/run_properties.h"

namespace word::wml {

// w:jc of a paragraph or a table: "start"/"end" are the newer names of left and right; both,
// distribute and the kashida forms justify.
enum class Alignment : uint8_t { kLeft, kCenter, kRight, kJustify };
// w:spacing/@w:lineRule: a multiple of single spacing (240 to one line), exactly, at least.
enum class LineRule : uint8_t { kAuto, kExact, kAtLeast };
// w:tab/@w:val. A kClear stop removes an inherited one; bar and list stops place no text.
enum class TabKind : uint8_t { kLeft, kRight, kCenter, kDecimal, kBar, kList, kClear };
enum class TabLeader : uint8_t { kNone, kDot, kHyphen, kUnderscore, kMiddleDot };

Alignment ReadAlignment(std::string_view value);

struct ParagraphFormat {
  std::optional<std::string> style_id;  // w:pStyle, direct properties only
  std::optional<Alignment> alignment;
  std::optional<int> indent_left, indent_right, indent_first_line, indent_hanging;
  std::optional<int> space_before, space_after, line;
  // The space before (after) is the application's own (w:beforeAutospacing, w:afterAutospacing).
  std::optional<bool> auto_space_before, auto_space_after;
  std::optional<LineRule> line_rule;
  std::optional<bool> page_break_before;
  std::optional<bool> bidi;                // a right-to-left paragraph: its start is on the right
  std::optional<bool> contextual_spacing;  // no spacing between paragraphs of one style
  // Pagination: on the same page as the next paragraph, all lines on one page, no single
  // first or last line of a paragraph alone on a page.
  std::optional<bool> keep_next, keep_lines, widow_control;
  std::optional<int> outline_level;
  std::optional<Color> shading;
  std::optional<int> num_id, num_level;
  // Tab stops by position in twips.
  std::map<int, TabKind> tabs;
  // The leader of the stops that have one (never kNone).
  std::map<int, TabLeader> tab_leaders;
  // Whether the paragraph ends a section (it holds a w:sectPr): direct properties only, not layered.
  bool ends_section = false;

  void Layer(const ParagraphFormat& over);
};

// Reads a w:pPr (an empty node reads as nothing set).
ParagraphFormat ReadParagraphFormat(const Names& names, const pugi::xml_node& p_pr);

}  // namespace word::wml
