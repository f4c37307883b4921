// A table's cells placed on its grid: vertical merges as row spans, skipped grid columns,
// rows wider than the grid, and cells past Word's column limit left undrawn.
#include "platform/word/view/internal/table_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::view {
namespace {

std::string Cell(const std::string& properties = {}) {
  return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p/></w:tc>";
}
const std::string kRestart = Cell("<w:vMerge w:val=\"restart\"/>");
const std::string kContinue = Cell("<w:vMerge/>");

// Each row's drawn cells as "column:span x rows", "-" for a covered one.
std::vector<std::string> Placed(const std::string& rows, int* columns = nullptr) {
  wml::testing::Fragment fragment("<w:tbl><w:tblGrid><w:gridCol w:w=\"1\"/><w:gridCol w:w=\"1\"/></w:tblGrid>" + rows +
                                  "</w:tbl>");
  wml::Table table = wml::ReadTable(fragment.names(), fragment.First());
  TableGrid grid = PlaceCells(table, wml::kMaxTableColumns);
  if (columns) *columns = grid.columns;
  std::vector<std::string> placed;
  for (const std::vector<GridCell>& row : grid.rows) {
    std::string line;
    for (const GridCell& cell : row) {
      if (!line.empty()) line += ' ';
      line += cell.Drawn(grid.columns)
                  ? std::to_string(cell.column) + ":" + std::to_string(cell.span) + "x" + std::to_string(cell.row_span)
                  : "-";
    }
    placed.push_back(line);
  }
  return placed;
}

TEST(TableGridTest, VerticalMergesBecomeRowSpans) {
  const struct {
    std::string rows;
    std::vector<std::string> placed;
  } cases[] = {
      {"<w:tr>" + kRestart + Cell() + "</w:tr><w:tr>" + kContinue + Cell() + "</w:tr><w:tr>" + kContinue + Cell() +
           "</w:tr>",
       {"0:1x3 1:1x1", "- 1:1x1", "- 1:1x1"}},
      // A continuation without a start above merges into the open cell above all the same.
      {"<w:tr>" + Cell() + Cell() + "</w:tr><w:tr>" + Cell() + kContinue + "</w:tr>", {"0:1x1 1:1x2", "0:1x1 -"}},
      // A covered cell in the first row covers nothing.
      {"<w:tr>" + kContinue + Cell() + "</w:tr>", {"- 1:1x1"}},
      // The merge follows the column through a row that starts later.
      {"<w:tr>" + Cell("<w:gridSpan w:val=\"2\"/>") + "</w:tr><w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>" +
           Cell() + "</w:tr><w:tr>" + Cell() + kContinue + "</w:tr>",
       {"0:2x1", "1:1x2", "0:1x1 -"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Placed(c.rows), c.placed) << c.rows;
}

TEST(TableGridTest, TheTableIsAsWideAsItsGridOrItsWidestRowWithinWordsLimit) {
  int columns = 0;
  Placed("<w:tr>" + Cell() + "</w:tr>", &columns);
  EXPECT_EQ(columns, 2);  // the grid's
  Placed("<w:tr><w:trPr><w:gridBefore w:val=\"2\"/></w:trPr>" + Cell("<w:gridSpan w:val=\"3\"/>") + "</w:tr>",
         &columns);
  EXPECT_EQ(columns, 5);
  std::vector<std::string> placed =
      Placed("<w:tr>" + Cell("<w:gridSpan w:val=\"60\"/>") + Cell("<w:gridSpan w:val=\"10\"/>") + Cell() + "</w:tr>",
             &columns);
  EXPECT_EQ(columns, wml::kMaxTableColumns);
  // The second cell starts inside the limit (its span is cut where it is drawn), the third past it.
  EXPECT_EQ(placed, std::vector<std::string>{"0:60x1 60:10x1 -"});
  EXPECT_TRUE(Placed("").empty());
}

TEST(TableGridTest, EdgesTwoCellsShareCollapseIntoTheOneDrawnThere) {
  // Two rows: a wide cell over two; the first row's bottom is thick, the second row's tops thin.
  auto edge = [](int eighths) {
    wml::BorderLine line;
    line.style = wml::BorderStyle::kSingle;
    line.size_eighths = eighths;
    return line;
  };
  wml::testing::Fragment fragment("<w:tbl><w:tr>" + Cell("<w:gridSpan w:val=\"2\"/>") + "</w:tr><w:tr>" + Cell() +
                                  Cell() + "</w:tr><w:tr>" + Cell() + "</w:tr></w:tbl>");
  wml::Table table = wml::ReadTable(fragment.names(), fragment.First());
  TableGrid grid = PlaceCells(table, wml::kMaxTableColumns);
  std::vector<std::vector<wml::Borders>> edges(3);
  edges[0].resize(1);
  edges[1].resize(2);
  edges[2].resize(1);
  edges[0][0].bottom = edge(24);
  edges[1][0].top = edge(4);
  edges[1][1].top = edge(4);
  edges[1][0].right = edge(2);
  edges[1][1].left = edge(16);
  edges[1][0].bottom = edge(8);
  SettleFacingBorders(grid, edges);
  // The wide cell has one bottom edge: settled against the cell below its first column.
  EXPECT_EQ(edges[1][0].top->size_eighths, 24);
  EXPECT_EQ(edges[1][1].top->size_eighths, 4);
  // Side by side: the heavier on both.
  EXPECT_EQ(edges[1][0].right->size_eighths, 16);
  EXPECT_EQ(edges[1][1].left->size_eighths, 16);
  // Against an edge stated nowhere, or drawn as none: each keeps its own.
  EXPECT_EQ(edges[1][0].bottom->size_eighths, 8);
  EXPECT_FALSE(edges[2][0].top);
}

}  // namespace
}  // namespace word::view
