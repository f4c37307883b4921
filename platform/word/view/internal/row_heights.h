#pragma once
// Table rows that are at least as tall as their document asks (w:trHeight).
#include <vector>

class QTextTable;

namespace word::view {

// A row that should be at least `height` tall (text pixels, cell margins
// included): "atLeast", and "exact", which is also at most that tall.
struct RowHeight {
  QTextTable* table = nullptr;
  int row = 0;
  double height = 0;
  bool exact = false;
};

// Lays the text out and lengthens each row of `rows` shorter than asked (the
// rows whose cells are all aligned to their middle or bottom, which a float
// holding the row open would misalign): the
// room is added under the cells' text, above it in a cell aligned to its
// bottom, half and half in one aligned to its middle. A cell that spans rows
// is left as it is. An exact row whose text is taller is shortened to its
// height: its cells' bottom margins take the excess, so the text under the
// row's foot is cut off (the page painter clips each cell to its rect). Each
// table with such a row is laid out once more, the text around it only moved.
void FitRowHeights(const std::vector<RowHeight>& rows);

}  // namespace word::view
