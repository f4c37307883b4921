#include "platform/word/view/internal/table_grid.h"

#include <algorithm>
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

}  // namespace word::view
