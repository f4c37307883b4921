#include "platform/word/view/internal/table_grid.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace word::view {

TableGrid PlaceCells(const wml::Table& table, int max_columns) {
  TableGrid grid;
  int columns = static_cast<int>(table.grid.size());
  for (const wml::TableRow& row : table.rows) {
    std::vector<GridCell> cells;
    int end = row.grid_before;
    for (const wml::TableCell& cell : row.cells) {
      cells.push_back(GridCell{&cell, cell.column, cell.span, 1, cell.merge == wml::VerticalMerge::kContinue});
      end = std::min(cell.column + cell.span, max_columns + 1);
    }
    columns = std::max(columns, end);
    grid.rows.push_back(std::move(cells));
  }
  grid.columns = std::min(columns, max_columns);
  // A covered cell lengthens the span of the nearest open cell above it in its column.
  std::vector<std::vector<GridCell>>& rows = grid.rows;
  for (size_t r = 1; r < rows.size(); ++r) {
    for (GridCell& cell : rows[r]) {
      if (!cell.continued) continue;
      for (size_t above = r; above-- > 0;) {
        auto anchor = std::find_if(rows[above].begin(), rows[above].end(),
                                   [&](const GridCell& other) { return other.column == cell.column; });
        if (anchor == rows[above].end()) break;
        if (!anchor->continued) {
          anchor->row_span = static_cast<int>(r - above) + 1;
          break;
        }
      }
    }
  }
  return grid;
}

namespace {

// The index of the drawn cell of `row` that covers grid column `column`, or -1.
int CoveringCell(const std::vector<GridCell>& row, int column, int columns) {
  // Cells follow one another in the row, so their columns only grow.
  auto after =
      std::upper_bound(row.begin(), row.end(), column, [](int at, const GridCell& cell) { return at < cell.column; });
  if (after == row.begin()) return -1;
  const GridCell& cell = *std::prev(after);
  if (!cell.Drawn(columns) || column >= cell.column + cell.span) return -1;
  return static_cast<int>(std::prev(after) - row.begin());
}

// Two facing edges that both draw a line: both draw the one the format keeps. Where only one
// does, each cell keeps its own (a row cut by a page draws no line it does not state).
void Settle(std::optional<wml::BorderLine>& mine, std::optional<wml::BorderLine>& theirs) {
  if (!mine || !mine->Visible() || !theirs || !theirs->Visible()) return;
  mine = theirs = wml::FacingBorder(mine, theirs);
}

}  // namespace

void SettleFacingBorders(const TableGrid& grid, std::vector<std::vector<wml::Borders>>& edges) {
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    const std::vector<GridCell>& row = grid.rows[r];
    for (size_t i = 0; i < row.size(); ++i) {
      const GridCell& cell = row[i];
      if (!cell.Drawn(grid.columns)) continue;
      wml::Borders& mine = edges[r][i];
      const int right = CoveringCell(row, cell.column + cell.span, grid.columns);
      if (right >= 0) {
        wml::Borders& theirs = edges[r][static_cast<size_t>(right)];
        Settle(mine.right, theirs.left);
      }
      const size_t below_row = r + static_cast<size_t>(cell.row_span);
      if (below_row >= grid.rows.size()) continue;
      const int below = CoveringCell(grid.rows[below_row], cell.column, grid.columns);
      if (below >= 0) {
        wml::Borders& theirs = edges[below_row][static_cast<size_t>(below)];
        Settle(mine.bottom, theirs.top);
      }
    }
  }
}

}  // namespace word::view
