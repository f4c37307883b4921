#pragma once
// The styles part resolved for display: each style's properties with its
// basedOn chain and the document defaults folded in, over the one reader of
// the part in `wml`.
#include <map>
#include <string>

#include <pugixml.hpp>

#include "platform/word/view/internal/properties.h"
#include "platform/word/wml/styles.h"

namespace word::view {

// One border line as w:top / w:insideH / … state it.
struct BorderLine {
  std::string style;     // single, double, dotted, dashed, none, nil, …
  int size_eighths = 4;  // w:sz, in eighths of a point
  std::string color;     // RRGGBB or "auto"
  bool Visible() const { return !style.empty() && style != "none" && style != "nil"; }
};

// The edges of a table (w:tblBorders) or of a cell (w:tcBorders); a level
// states only the edges it sets.
struct Borders {
  std::optional<BorderLine> top, left, bottom, right, inside_h, inside_v;
  void Layer(const Borders& over);
};
// Reads w:tblBorders or w:tcBorders ("start"/"end" are "left"/"right").
Borders ReadBorders(const pugi::xml_node& borders, const wml::Names& ns);

// The room between a cell's edges and its text, in twips; Word's defaults.
struct CellMargins {
  int left = 108, right = 108, top = 0, bottom = 0;
};

struct TableLook {
  Borders borders;
  CellMargins cell_margins;
  std::optional<std::string> alignment;
};

// A w:tblCellMar or w:tcMar over `base`: each side it states.
CellMargins ReadCellMargins(const pugi::xml_node& margins, const wml::Names& ns, CellMargins base);

class StyleSheet {
 public:
  StyleSheet() = default;
  // `styles` may be empty (no styles part): then only Word's own defaults apply.
  StyleSheet(const pugi::xml_node& styles, const wml::Names& ns);

  // The paragraph style's chain from its root down, without the document
  // defaults (the default paragraph style when `style_id` is empty or unknown).
  ParagraphProperties ParagraphStyle(const std::string& style_id) const;
  RunProperties ParagraphStyleRun(const std::string& style_id) const;
  // A character style's own chain, without the document defaults.
  RunProperties CharacterStyle(const std::string& style_id) const;
  // The table style's run and paragraph properties, layered between the
  // document defaults and the paragraph style for paragraphs in the table.
  RunProperties TableStyleRun(const std::string& style_id) const;
  ParagraphProperties TableStyleParagraph(const std::string& style_id) const;
  TableLook TableStyleLook(const std::string& style_id) const;
  const std::string& DefaultTableStyle() const { return default_table_; }

  const RunProperties& DefaultRun() const { return default_run_; }
  const ParagraphProperties& DefaultParagraph() const { return default_paragraph_; }
  // The heading level (1-9) of a paragraph style, 0 for body text, by the rule the
  // contents update follows too (wml::StylesPart::OutlineLevel).
  int HeadingLevel(const std::string& style_id) const;

 private:
  // A style's own properties, read into the view's.
  struct Style {
    ParagraphProperties paragraph;
    RunProperties run;
    pugi::xml_node table_properties;
  };
  // The chain from `style_id` up to its root, nearest first (wml::StylesPart::Chain).
  std::vector<const Style*> Chain(const std::string& style_id) const;

  wml::StylesPart part_;
  std::map<std::string, Style, std::less<>> styles_;
  wml::Names ns_;
  RunProperties default_run_;
  ParagraphProperties default_paragraph_;
  std::string default_paragraph_style_;
  std::string default_table_;
};

// Reads w:tblPr borders and cell margins into a TableLook over `base`.
TableLook ReadTableLook(const pugi::xml_node& tbl_pr, const wml::Names& ns, TableLook base);

}  // namespace word::view
