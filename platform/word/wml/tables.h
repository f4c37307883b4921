#pragma once
// Tables (w:tbl) as the window lays them out: the grid, each row's cells with their spans and
// merges, the widths of each kind, the table's and the cells' borders with the rule that
// settles which edge is drawn, margins, shading and alignment. Rows and cells inside content
// controls and custom XML count as the table's own; a cell's content (paragraphs, nested
// tables) is read by the caller, from the cell's node.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"

namespace word::wml {

// Word's own limit: a table has at most 63 columns. Grid columns, spans and skipped columns
// are kept within it.
inline constexpr int kMaxTableColumns = 63;

enum class BorderStyle : uint8_t { kNone, kSingle, kDouble, kDotted, kDashed };

// One border line as w:top / w:insideH / ... state it.
struct BorderLine {
  BorderStyle style = BorderStyle::kNone;  // "none", "nil" and no value draw nothing
  int size_eighths = 4;                    // w:sz, in eighths of a point
  Color color;                             // none for "auto"
  // The style's number in the format's list of line styles (single 1, thick 2, double 3 ...
  // inset 25; 1 for the art borders and unknown styles): weighs it against a facing border.
  int number = 1;
  bool Visible() const { return style != BorderStyle::kNone; }
};

// The edges of a table (w:tblBorders) or of a cell (w:tcBorders); a level states only the
// edges it sets.
struct Borders {
  std::optional<BorderLine> top, left, bottom, right, inside_h, inside_v;
  void Layer(const Borders& over);
};
// Reads w:tblBorders or w:tcBorders ("start"/"end" are "left"/"right").
Borders ReadBorders(const Names& names, const pugi::xml_node& borders);

// The edges drawn around one cell: the table's outer edges where the cell meets the table's
// edge, its inside lines between cells, and over both whatever the cell states itself.
struct CellPlace {
  bool first_row, last_row, first_column, last_column;
};
Borders CellEdges(const Borders& table, const Borders& cell, CellPlace place);

// The border drawn where two cells meet without cell spacing, of the two facing edges: the
// other one where one draws nothing; else the heavier (its width in eighths of a point times
// its style's number), then the style earlier in the format's list, then the darker colour
// (automatic counts as black); the first one when they tie.
std::optional<BorderLine> FacingBorder(const std::optional<BorderLine>& first, const std::optional<BorderLine>& second);

// The room between a cell's edges and its text, in twips; Word's defaults.
struct CellMargins {
  int left = 108, right = 108, top = 0, bottom = 0;
};
// The sides a w:tblCellMar or w:tcMar states, each 0 to 22 inches.
struct MarginSides {
  std::optional<int> left, right, top, bottom;
  CellMargins Over(CellMargins base) const;
};
MarginSides ReadMarginSides(const Names& names, const pugi::xml_node& margins);

// A width of ST_TblWidth: twips (dxa), fiftieths of a percent (pct, also written "50%"),
// automatic or none (nil).
enum class WidthType : uint8_t { kAuto, kNil, kTwips, kPercent };
struct Width {
  WidthType type = WidthType::kAuto;
  int value = 0;  // twips, or fiftieths of a percent (5000 is the whole)
  bool operator==(const Width&) const = default;
};
// A w:tblW, w:tcW, w:tblInd, w:wBefore ...; nothing when the element is absent. A missing
// type is dxa; a value ending in '%' is a percentage whatever the type says.
std::optional<Width> ReadWidth(const Names& names, const pugi::xml_node& element);

// A table's look: its style's, then its own properties over it.
struct TableLook {
  Borders borders;
  CellMargins cell_margins;
  std::optional<Alignment> alignment;
};
// What one w:tblPr (a table's own, or a table style's) states of the look.
struct TableProperties {
  Borders borders;                     // w:tblBorders
  MarginSides cell_margins;            // w:tblCellMar
  std::optional<Alignment> alignment;  // w:jc
  TableLook Over(TableLook base) const;
};
TableProperties ReadTableProperties(const Names& names, const pugi::xml_node& tbl_pr);

enum class VerticalMerge : uint8_t { kNone, kRestart, kContinue };
enum class CellAlignment : uint8_t { kTop, kCenter, kBottom };
// w:trHeight/@w:hRule: at least (also when no rule is stated), exactly, or as the text makes it.
enum class HeightRule : uint8_t { kAtLeast, kExact, kAuto };

struct TableCell {
  pugi::xml_node node;  // the w:tc, whose blocks are the cell's content
  int column = 0;       // the first grid column it takes; kMaxTableColumns or more: past the last
  int span = 1;         // w:gridSpan, 1 to kMaxTableColumns
  VerticalMerge merge = VerticalMerge::kNone;
  CellAlignment alignment = CellAlignment::kTop;
  std::optional<Width> width;  // w:tcW
  MarginSides margins;         // w:tcMar
  Borders borders;             // w:tcBorders
  std::optional<Color> fill;   // w:shd/@w:fill
};

struct TableRow {
  pugi::xml_node node;  // the w:tr
  int grid_before = 0;  // grid columns skipped before the first cell
  int grid_after = 0;   // and after the last
  std::optional<Width> width_before, width_after;
  bool header = false;      // w:tblHeader: repeated at the top of each page
  bool cant_split = false;  // w:cantSplit: not broken across pages
  int height = 0;           // w:trHeight in twips, 0 to 22 inches; 0 when none
  HeightRule height_rule = HeightRule::kAtLeast;
  std::vector<TableCell> cells;
};

struct Table {
  std::string style_id;  // w:tblStyle, "" when it names none
  TableProperties own;   // its w:tblPr's look, layered over its style's
  std::optional<Width> width, indent;
  bool fixed_layout = false;  // w:tblLayout fixed: the grid's widths, not the content's
  int cell_spacing = 0;       // w:tblCellSpacing in twips
  std::vector<int> grid;      // w:tblGrid's columns in twips, at most kMaxTableColumns
  std::vector<TableRow> rows;
};

// Reads `tbl`; rows and cells are looked for `max_depth` content controls deep at most.
Table ReadTable(const Names& names, const pugi::xml_node& tbl, int max_depth = 48);

}  // namespace word::wml
