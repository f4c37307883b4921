#pragma once
// A table's cells placed on its grid for Qt's table: each drawn cell's first row and column,
// how many columns and rows it covers (vertical merges become row spans), and the number of
// columns the table needs.
#include <vector>

#include "platform/word/wml/tables.h"

namespace word::view {

struct GridCell {
  const wml::TableCell* read = nullptr;
  int column = 0, span = 1, row_span = 1;
  bool continued = false;  // covered by the merged cell above it: not drawn
  // Whether the cell is drawn: not covered, and within the table's columns.
  bool Drawn(int columns) const { return !continued && column < columns; }
};

struct TableGrid {
  int columns = 0;  // at most `max_columns`
  std::vector<std::vector<GridCell>> rows;
};

// `table`'s rows with their cells, as wide as its grid or its widest row, at most
// `max_columns`; the cells point into `table`, which must outlive the grid.
TableGrid PlaceCells(const wml::Table& table, int max_columns);

// The edges of each cell of `grid` (`edges[r][i]` of `grid.rows[r][i]`), each edge two
// adjacent drawn cells share and both draw a line on settled to the one border the format
// draws there (wml::FacingBorder): for a table without cell spacing, whose borders collapse.
// Where only one of the two states a line, that line is already the one drawn.
void SettleFacingBorders(const TableGrid& grid, std::vector<std::vector<wml::Borders>>& edges);

}  // namespace word::view
