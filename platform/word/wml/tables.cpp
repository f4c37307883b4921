#include "platform/word/wml/tables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/word/wml/internal/integers.h"

namespace word::wml {

namespace {

constexpr IntRange kMarginRange{0, 31680};  // 22 inches, the largest sheet

std::optional<int> ReadMeasure(const pugi::xml_attribute& attribute, IntRange range = kMeasureRange) {
  if (!attribute) return std::nullopt;
  return ReadInteger(attribute.value(), range);
}

BorderStyle ReadBorderStyle(std::string_view value) {
  if (value.empty() || value == "none" || value == "nil") return BorderStyle::kNone;
  if (value == "double") return BorderStyle::kDouble;
  if (value == "dotted") return BorderStyle::kDotted;
  if (value.starts_with("dash")) return BorderStyle::kDashed;
  return BorderStyle::kSingle;
}

// The line styles in the order the format weighs them against each other (ST_Border).
constexpr std::string_view kNumberedStyles[] = {"single",
                                                "thick",
                                                "double",
                                                "dotted",
                                                "dashed",
                                                "dotDash",
                                                "dotDotDash",
                                                "triple",
                                                "thinThickSmallGap",
                                                "thickThinSmallGap",
                                                "thinThickThinSmallGap",
                                                "thinThickMediumGap",
                                                "thickThinMediumGap",
                                                "thinThickThinMediumGap",
                                                "thinThickLargeGap",
                                                "thickThinLargeGap",
                                                "thinThickThinLargeGap",
                                                "wave",
                                                "doubleWave",
                                                "dashSmallGap",
                                                "dashDotStroked",
                                                "threeDEmboss",
                                                "threeDEngrave",
                                                "outset",
                                                "inset"};

int StyleNumber(std::string_view value) {
  for (size_t i = 0; i < std::size(kNumberedStyles); ++i) {
    if (kNumberedStyles[i] == value) return static_cast<int>(i) + 1;
  }
  return 1;
}

// How dark a colour is drawn: the lower, the darker (green counted twice, as the eye sees it).
int Brightness(const Color& color) {
  if (!color.rgb) return 0;
  const uint32_t rgb = *color.rgb;
  return static_cast<int>(((rgb >> 16) & 0xFF) + 2 * ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

// The first of `locals` the element has as a child.
pugi::xml_node FirstChild(const Names& names, const pugi::xml_node& parent, std::initializer_list<const char*> locals) {
  for (const char* local : locals) {
    if (pugi::xml_node child = names.Child(parent, local)) return child;
  }
  return {};
}

// Calls `visit` with each element of `container` that is `local` or stands in a content
// control or custom XML there, `max_depth` levels down at most.
template <typename Visit>
void ForEachWrapped(const Names& names, const pugi::xml_node& container, const char* local, int depth, int max_depth,
                    Visit visit) {
  if (depth > max_depth) return;
  for (pugi::xml_node node = container.first_child(); node; node = node.next_sibling()) {
    if (names.Is(node, local))
      visit(node);
    else if (names.Is(node, "sdt"))
      ForEachWrapped(names, names.Child(node, "sdtContent"), local, depth + 1, max_depth, visit);
    else if (names.Is(node, "customXml"))
      ForEachWrapped(names, node, local, depth + 1, max_depth, visit);
  }
}

TableCell ReadCell(const Names& names, const pugi::xml_node& tc) {
  TableCell cell;
  cell.node = tc;
  pugi::xml_node tc_pr = names.Child(tc, "tcPr");
  cell.span = ReadMeasure(names.Attribute(names.Child(tc_pr, "gridSpan"), "val"), {1, kMaxTableColumns}).value_or(1);
  if (pugi::xml_node merge = names.Child(tc_pr, "vMerge")) {
    // Without a value the cell continues the merge above it.
    cell.merge = std::string_view(names.Attribute(merge, "val").value()) == "restart" ? VerticalMerge::kRestart
                                                                                      : VerticalMerge::kContinue;
  }
  std::string_view align = names.Attribute(names.Child(tc_pr, "vAlign"), "val").value();
  cell.alignment = align == "center"   ? CellAlignment::kCenter
                   : align == "bottom" ? CellAlignment::kBottom
                                       : CellAlignment::kTop;
  cell.width = ReadWidth(names, names.Child(tc_pr, "tcW"));
  cell.margins = ReadMarginSides(names, names.Child(tc_pr, "tcMar"));
  cell.borders = ReadBorders(names, names.Child(tc_pr, "tcBorders"));
  if (pugi::xml_attribute fill = names.Attribute(names.Child(tc_pr, "shd"), "fill"))
    cell.fill = ReadColor(fill.value());
  return cell;
}

TableRow ReadRow(const Names& names, const pugi::xml_node& tr, int max_depth) {
  TableRow row;
  row.node = tr;
  pugi::xml_node tr_pr = names.Child(tr, "trPr");
  auto columns = [&](const char* local) {
    return ReadMeasure(names.Attribute(names.Child(tr_pr, local), "val"), {0, kMaxTableColumns}).value_or(0);
  };
  row.grid_before = columns("gridBefore");
  row.grid_after = columns("gridAfter");
  row.width_before = ReadWidth(names, names.Child(tr_pr, "wBefore"));
  row.width_after = ReadWidth(names, names.Child(tr_pr, "wAfter"));
  row.header = ReadOnOff(names, names.Child(tr_pr, "tblHeader")).value_or(false);
  row.cant_split = ReadOnOff(names, names.Child(tr_pr, "cantSplit")).value_or(false);
  if (pugi::xml_node height = names.Child(tr_pr, "trHeight")) {
    row.height = ReadMeasure(names.Attribute(height, "val"), kMarginRange).value_or(0);
    std::string_view rule = names.Attribute(height, "hRule").value();
    row.height_rule = rule == "auto" ? HeightRule::kAuto : rule == "exact" ? HeightRule::kExact : HeightRule::kAtLeast;
  }
  int column = row.grid_before;
  ForEachWrapped(names, tr, "tc", 0, max_depth, [&](const pugi::xml_node& tc) {
    TableCell cell = ReadCell(names, tc);
    cell.column = column;
    column = std::min(column + cell.span, kMaxTableColumns + 1);  // past the last column: not drawn
    row.cells.push_back(std::move(cell));
  });
  return row;
}

}  // namespace

void Borders::Layer(const Borders& over) {
  for (auto [mine, theirs] : {std::pair{&top, &over.top},
                              {&left, &over.left},
                              {&bottom, &over.bottom},
                              {&right, &over.right},
                              {&inside_h, &over.inside_h},
                              {&inside_v, &over.inside_v}}) {
    if (*theirs) *mine = *theirs;
  }
}

Borders ReadBorders(const Names& names, const pugi::xml_node& borders) {
  Borders result;
  auto read = [&](std::initializer_list<const char*> locals) -> std::optional<BorderLine> {
    pugi::xml_node node = FirstChild(names, borders, locals);
    if (!node) return std::nullopt;
    BorderLine line;
    const std::string_view style = names.Attribute(node, "val").value();
    line.style = ReadBorderStyle(style);
    line.number = StyleNumber(style);
    line.size_eighths = ReadMeasure(names.Attribute(node, "sz")).value_or(4);
    line.color = ReadColor(names.Attribute(node, "color").value());
    return line;
  };
  if (!borders) return result;
  result.top = read({"top"});
  result.left = read({"left", "start"});
  result.bottom = read({"bottom"});
  result.right = read({"right", "end"});
  result.inside_h = read({"insideH"});
  result.inside_v = read({"insideV"});
  return result;
}

Borders CellEdges(const Borders& table, const Borders& cell, CellPlace place) {
  Borders edges;
  edges.top = place.first_row ? table.top : table.inside_h;
  edges.bottom = place.last_row ? table.bottom : table.inside_h;
  edges.left = place.first_column ? table.left : table.inside_v;
  edges.right = place.last_column ? table.right : table.inside_v;
  // A cell's own edge wins over the table's (its inside lines only between cells).
  edges.top = cell.top ? cell.top : edges.top;
  edges.bottom = cell.bottom ? cell.bottom : edges.bottom;
  edges.left = cell.left ? cell.left : edges.left;
  edges.right = cell.right ? cell.right : edges.right;
  return edges;
}

std::optional<BorderLine> FacingBorder(const std::optional<BorderLine>& first,
                                       const std::optional<BorderLine>& second) {
  const bool first_drawn = first && first->Visible();
  const bool second_drawn = second && second->Visible();
  if (!first_drawn && !second_drawn) return first ? first : second;  // neither draws a line
  if (!second_drawn) return first;
  if (!first_drawn) return second;
  const long first_weight = static_cast<long>(first->size_eighths) * first->number;
  const long second_weight = static_cast<long>(second->size_eighths) * second->number;
  if (first_weight != second_weight) return first_weight > second_weight ? first : second;
  if (first->number != second->number) return first->number < second->number ? first : second;
  return Brightness(second->color) < Brightness(first->color) ? second : first;
}

CellMargins MarginSides::Over(CellMargins base) const {
  base.left = left.value_or(base.left);
  base.right = right.value_or(base.right);
  base.top = top.value_or(base.top);
  base.bottom = bottom.value_or(base.bottom);
  return base;
}

MarginSides ReadMarginSides(const Names& names, const pugi::xml_node& margins) {
  MarginSides sides;
  if (!margins) return sides;
  auto side = [&](std::initializer_list<const char*> locals) {
    std::optional<int> value;
    // The last of the names stated wins, as each is read in turn.
    for (const char* local : locals) {
      if (std::optional<int> twips = ReadMeasure(names.Attribute(names.Child(margins, local), "w"), kMarginRange)) {
        value = twips;
      }
    }
    return value;
  };
  sides.left = side({"left", "start"});
  sides.right = side({"right", "end"});
  sides.top = side({"top"});
  sides.bottom = side({"bottom"});
  return sides;
}

std::optional<Width> ReadWidth(const Names& names, const pugi::xml_node& element) {
  if (!element) return std::nullopt;
  Width width;
  std::string_view type = names.Attribute(element, "type").value();
  std::string_view value = names.Attribute(element, "w").value();
  if (value.ends_with('%')) {
    // "50%": a percentage as a number of percent, kept in fiftieths like the other form.
    value.remove_suffix(1);
    width.type = WidthType::kPercent;
    width.value = ReadInteger(value, {0, 100}).value_or(0) * 50;
    return width;
  }
  width.type = type == "pct"    ? WidthType::kPercent
               : type == "auto" ? WidthType::kAuto
               : type == "nil"  ? WidthType::kNil
                                : WidthType::kTwips;
  width.value = ReadInteger(value).value_or(0);
  if (width.type == WidthType::kPercent) width.value = std::clamp(width.value, 0, 5000);
  return width;
}

TableLook TableProperties::Over(TableLook base) const {
  base.borders.Layer(borders);
  base.cell_margins = cell_margins.Over(base.cell_margins);
  if (alignment) base.alignment = alignment;
  return base;
}

TableProperties ReadTableProperties(const Names& names, const pugi::xml_node& tbl_pr) {
  TableProperties properties;
  properties.borders = ReadBorders(names, names.Child(tbl_pr, "tblBorders"));
  properties.cell_margins = ReadMarginSides(names, names.Child(tbl_pr, "tblCellMar"));
  if (pugi::xml_node jc = names.Child(tbl_pr, "jc"))
    properties.alignment = ReadAlignment(names.Attribute(jc, "val").value());
  return properties;
}

Table ReadTable(const Names& names, const pugi::xml_node& tbl, int max_depth) {
  Table table;
  pugi::xml_node tbl_pr = names.Child(tbl, "tblPr");
  table.style_id = names.Attribute(names.Child(tbl_pr, "tblStyle"), "val").value();
  table.own = ReadTableProperties(names, tbl_pr);
  table.width = ReadWidth(names, names.Child(tbl_pr, "tblW"));
  table.indent = ReadWidth(names, names.Child(tbl_pr, "tblInd"));
  table.fixed_layout = std::string_view(names.Attribute(names.Child(tbl_pr, "tblLayout"), "type").value()) == "fixed";
  if (std::optional<Width> spacing = ReadWidth(names, names.Child(tbl_pr, "tblCellSpacing"));
      spacing && spacing->type == WidthType::kTwips) {
    table.cell_spacing = std::clamp(spacing->value, 0, 31680);
  }
  for (pugi::xml_node column = names.Child(tbl, "tblGrid").first_child();
       column && table.grid.size() < static_cast<size_t>(kMaxTableColumns); column = column.next_sibling()) {
    if (names.Is(column, "gridCol")) table.grid.push_back(ReadMeasure(names.Attribute(column, "w")).value_or(0));
  }
  ForEachWrapped(names, tbl, "tr", 0, max_depth,
                 [&](const pugi::xml_node& tr) { table.rows.push_back(ReadRow(names, tr, max_depth)); });
  return table;
}

}  // namespace word::wml
