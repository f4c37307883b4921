// The table reader: the grid, rows and cells through content controls, spans, vertical
// merges, skipped grid columns, header rows, row heights, widths of each kind, margins,
// shading, alignment, and which border each cell edge takes.
#include "platform/word/wml/tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_fragment.h"

namespace word::wml {
namespace {

using testing::Fragment;

// The properties are raw markup put inside a w:tcPr that is written even when they are empty, so a
// plain cell also tests an empty property element. The w:p is the cell's only content.
std::string Cell(const std::string& properties = {}) {
  return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p/></w:tc>";
}

// The first row lies directly in the table. The second is wrapped in a content control and its
// second cell in a w:customXml, so the reader has to look through both wrappers and still keep
// rows and cells in document order.
TEST(TableReaderTest, ReadsTheGridRowsAndCellsWithTheirColumns) {
  Fragment table(
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblW w:w=\"5000\" w:type=\"pct\"/>"
      "<w:tblInd w:w=\"113\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
      "<w:tblCellSpacing w:w=\"20\" w:type=\"dxa\"/></w:tblPr>"
      "<w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"2000\"/><w:gridCol/></w:tblGrid>"
      "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/><w:wBefore w:w=\"1000\" w:type=\"dxa\"/><w:tblHeader/>"
      "<w:cantSplit/></w:trPr>" +
      Cell("<w:gridSpan w:val=\"2\"/><w:vMerge w:val=\"restart\"/><w:vAlign w:val=\"center\"/>") +
      "</w:tr>"
      "<w:sdt><w:sdtContent><w:tr><w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/>"
      "<w:gridAfter w:val=\"1\"/><w:wAfter w:w=\"20%\"/></w:trPr>" +
      Cell() + "<w:customXml>" + Cell("<w:vMerge/><w:vAlign w:val=\"bottom\"/>") +
      "</w:customXml></w:tr></w:sdtContent></w:sdt></w:tbl>");
  Table read = ReadTable(table.names(), table.First());
  EXPECT_EQ(read.style_id, "Grid");
  EXPECT_EQ(read.width, (Width{WidthType::kPercent, 5000}));
  EXPECT_EQ(read.indent, (Width{WidthType::kTwips, 113}));
  EXPECT_TRUE(read.fixed_layout);
  EXPECT_EQ(read.cell_spacing, 20);
  // The third w:gridCol states no width and is kept as 0 instead of being dropped, so that
  // positions in the grid still match column numbers.
  EXPECT_EQ(read.grid, (std::vector<int>{1000, 2000, 0}));
  ASSERT_EQ(read.rows.size(), 2u);

  const TableRow& first = read.rows[0];
  EXPECT_EQ(first.grid_before, 1);
  EXPECT_EQ(first.width_before, (Width{WidthType::kTwips, 1000}));
  EXPECT_TRUE(first.header);
  EXPECT_TRUE(first.cant_split);
  // A row without a w:trHeight reads as height 0.
  EXPECT_EQ(first.height, 0);
  ASSERT_EQ(first.cells.size(), 1u);
  // The one skipped grid column moves the first cell to column 1. With its span of 2 it then
  // covers columns 1 and 2, the rest of the three-column grid.
  EXPECT_EQ(first.cells[0].column, 1);
  EXPECT_EQ(first.cells[0].span, 2);
  EXPECT_EQ(first.cells[0].merge, VerticalMerge::kRestart);
  EXPECT_EQ(first.cells[0].alignment, CellAlignment::kCenter);

  const TableRow& second = read.rows[1];
  EXPECT_FALSE(second.header);
  EXPECT_EQ(second.height, 400);
  EXPECT_EQ(second.height_rule, HeightRule::kExact);
  EXPECT_EQ(second.grid_after, 1);
  // A percent sign decides the kind even when no w:type is given. Percentages are held in
  // fiftieths of a percent, so 20% becomes 20 x 50 = 1000.
  EXPECT_EQ(second.width_after, (Width{WidthType::kPercent, 1000}));
  ASSERT_EQ(second.cells.size(), 2u);
  EXPECT_EQ(second.cells[0].column, 0);
  EXPECT_EQ(second.cells[0].merge, VerticalMerge::kNone);
  // Columns are counted on across the wrapper: the cell before it starts at 0 and spans 1, so the
  // cell inside w:customXml starts at 1.
  EXPECT_EQ(second.cells[1].column, 1);
  // A vMerge without a value continues the cell above.
  EXPECT_EQ(second.cells[1].merge, VerticalMerge::kContinue);
  EXPECT_EQ(second.cells[1].alignment, CellAlignment::kBottom);
  // The node is the way to the cell's content, which ReadTable leaves unread. It is only a handle
  // into the parsed document, so it can be used only as long as that document lives.
  EXPECT_TRUE(second.cells[1].node);
}

// A plain number under pct is already in fiftieths of a percent, while one with a percent sign is
// multiplied by 50, so 2500 and 50% agree. Percentages stop at 5000, which is 100%: 250% would be
// 12500 and is cut. Twips stop at 1 << 24, text that is no number counts as 0, and only a missing
// element gives no width.
TEST(TableReaderTest, WidthsOfEachKind) {
  const struct {
    const char* element;
    std::optional<Width> width;
  } cases[] = {
      {"<w:tcW w:w=\"2880\" w:type=\"dxa\"/>", Width{WidthType::kTwips, 2880}},
      {"<w:tcW w:w=\"2880\"/>", Width{WidthType::kTwips, 2880}},  // no type: twips
      {"<w:tcW w:w=\"2500\" w:type=\"pct\"/>", Width{WidthType::kPercent, 2500}},
      {"<w:tcW w:w=\"50%\" w:type=\"pct\"/>", Width{WidthType::kPercent, 2500}},
      {"<w:tcW w:w=\"50%\"/>", Width{WidthType::kPercent, 2500}},
      {"<w:tcW w:w=\"250%\"/>", Width{WidthType::kPercent, 5000}},
      {"<w:tcW w:w=\"9000\" w:type=\"pct\"/>", Width{WidthType::kPercent, 5000}},
      {"<w:tcW w:w=\"0\" w:type=\"auto\"/>", Width{WidthType::kAuto, 0}},
      {"<w:tcW w:w=\"0\" w:type=\"nil\"/>", Width{WidthType::kNil, 0}},
      {"<w:tcW w:w=\"1e30\" w:type=\"dxa\"/>", Width{WidthType::kTwips, 1 << 24}},
      {"<w:tcW w:w=\"wide\" w:type=\"dxa\"/>", Width{WidthType::kTwips, 0}},
      {"<w:other/>", std::nullopt},
  };
  for (const auto& c : cases) {
    Fragment element(c.element);
    // In the last case the root has no tcW child, so ReadWidth is handed an empty node and must
    // answer with nullopt, not with a zero width.
    EXPECT_EQ(ReadWidth(element.names(), element.names().Child(element.Root(), "tcW")), c.width) << c.element;
  }
}

TEST(TableReaderTest, SpansAndSkippedColumnsStayWithinWordsLimit) {
  Fragment table("<w:tbl><w:tr><w:trPr><w:gridBefore w:val=\"99999\"/></w:trPr>" + Cell() +
                 "</w:tr><w:tr><w:trPr><w:gridBefore w:val=\"-3\"/></w:trPr>" + Cell("<w:gridSpan w:val=\"1e12\"/>") +
                 Cell("<w:gridSpan w:val=\"0\"/>") + "</w:tr></w:tbl>");
  Table read = ReadTable(table.names(), table.First());
  ASSERT_EQ(read.rows.size(), 2u);
  // 99999 is cut to the limit, and the cell after it starts there. Columns count from 0, so a
  // column equal to kMaxTableColumns is already the first one outside the table.
  EXPECT_EQ(read.rows[0].grid_before, kMaxTableColumns);
  EXPECT_EQ(read.rows[0].cells[0].column, kMaxTableColumns);
  // A negative count of skipped columns becomes 0, so that no cell can start left of the grid.
  EXPECT_EQ(read.rows[1].grid_before, 0);
  // 1e12 does not fit a 32-bit int, so the value has to be limited before it is narrowed.
  EXPECT_EQ(read.rows[1].cells[0].span, kMaxTableColumns);
  // Past the last column: marked as such, so that a reader can leave it out.
  EXPECT_EQ(read.rows[1].cells[1].column, kMaxTableColumns);
  // A span of 0 is raised to 1: each cell takes up at least one column, otherwise two cells could
  // share the same start.
  EXPECT_EQ(read.rows[1].cells[1].span, 1);
  std::string wide = "<w:tbl><w:tblGrid>";
  for (int i = 0; i < 100; ++i) wide += "<w:gridCol w:w=\"10\"/>";
  Fragment grid(wide + "</w:tblGrid></w:tbl>");
  // The grid is cut as the spans are: of the 100 columns stated only the first kMaxTableColumns
  // are kept.
  EXPECT_EQ(ReadTable(grid.names(), grid.First()).grid.size(), static_cast<size_t>(kMaxTableColumns));
}

// Without a w:hRule the height is a minimum. The rule auto keeps the stated number beside it, so
// the rule has to be looked at before the height is used. A negative height becomes 0 and a huge
// one is cut to 31680.
TEST(TableReaderTest, RowHeightRules) {
  const struct {
    const char* height;
    int twips;
    HeightRule rule;
  } cases[] = {{"<w:trHeight w:val=\"567\"/>", 567, HeightRule::kAtLeast},
               {"<w:trHeight w:val=\"567\" w:hRule=\"atLeast\"/>", 567, HeightRule::kAtLeast},
               {"<w:trHeight w:val=\"567\" w:hRule=\"exact\"/>", 567, HeightRule::kExact},
               {"<w:trHeight w:val=\"567\" w:hRule=\"auto\"/>", 567, HeightRule::kAuto},
               {"<w:trHeight w:val=\"-5\"/>", 0, HeightRule::kAtLeast},
               {"<w:trHeight w:val=\"1e9\"/>", 31680, HeightRule::kAtLeast}};
  for (const auto& c : cases) {
    Fragment table(std::string("<w:tbl><w:tr><w:trPr>") + c.height + "</w:trPr>" + Cell() + "</w:tr></w:tbl>");
    // The table needs a name of its own: row refers into it, and would dangle if it were taken
    // from a temporary.
    const Table read = ReadTable(table.names(), table.First());
    const TableRow& row = read.rows.at(0);
    EXPECT_EQ(row.height, c.twips) << c.height;
    EXPECT_EQ(row.height_rule, c.rule) << c.height;
  }
}

// Margins and alignment come in layers: the cell's over the table's, over the style's, over the
// default. A value that is not stated lets the layer below show through. The markup mixes w:start
// and w:end with w:left and w:right, which must land in the same fields.
TEST(TableReaderTest, MarginsShadingAndAlignmentOfTheTableAndItsCells) {
  Fragment table(
      "<w:tbl><w:tblPr><w:jc w:val=\"center\"/><w:tblCellMar><w:start w:w=\"50\"/><w:top w:w=\"20\"/>"
      "</w:tblCellMar></w:tblPr><w:tr>" +
      Cell("<w:tcMar><w:left w:w=\"10\"/><w:end w:w=\"99999\"/></w:tcMar><w:shd w:fill=\"FF8000\"/>") +
      Cell("<w:shd w:fill=\"auto\"/>") + Cell() + "</w:tr></w:tbl>");
  Table read = ReadTable(table.names(), table.First());
  TableLook style;
  style.alignment = Alignment::kRight;
  style.cell_margins.bottom = 30;
  // The table's own look goes over the style's: its centring beats the style's right alignment,
  // while the bottom margin of 30 comes through because the table states none.
  TableLook look = read.own.Over(style);
  EXPECT_EQ(look.alignment, Alignment::kCenter);
  EXPECT_EQ(look.cell_margins.left, 50);
  EXPECT_EQ(look.cell_margins.right, 108);  // Word's default
  EXPECT_EQ(look.cell_margins.top, 20);
  EXPECT_EQ(look.cell_margins.bottom, 30);  // the style's, not stated again
  const std::vector<TableCell>& cells = read.rows.at(0).cells;
  CellMargins first = cells[0].margins.Over(look.cell_margins);
  EXPECT_EQ(first.left, 10);
  // The cell's w:end of 99999 is cut to 31680 and replaces the 108 that the table's look had on
  // the right.
  EXPECT_EQ(first.right, 31680);
  EXPECT_EQ(first.top, 20);
  EXPECT_EQ(cells[0].fill, Color{0xFF8000});
  EXPECT_EQ(cells[1].fill, Color{});  // stated automatic
  // Without a w:shd there is no fill at all, which differs from the automatic fill above: that one
  // is a stated value.
  EXPECT_FALSE(cells[2].fill);
}

TEST(TableReaderTest, EachCellEdgeTakesTheCellsBorderElseTheTablesOuterOrInsideLine) {
  // This fragment has two top-level elements, so both are looked up below Root() instead of being
  // taken with First().
  Fragment table(
      "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/>"
      "<w:start w:val=\"double\"/><w:bottom w:val=\"dotted\"/><w:end w:val=\"dashSmallGap\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"2\"/><w:insideV w:val=\"nil\"/></w:tblBorders></w:tblPr>"
      "<w:tcBorders><w:top w:val=\"none\"/><w:right w:val=\"thick\" w:sz=\"24\" w:color=\"auto\"/></w:tcBorders>");
  const Names& names = table.names();
  Borders outer = ReadTableProperties(names, names.Child(table.Root(), "tblPr")).borders;
  Borders own = ReadBorders(names, names.Child(table.Root(), "tcBorders"));
  // All six lines must be present before they are dereferenced below. The inside vertical line
  // counts too: nil is a stated line that draws nothing, not a missing one.
  ASSERT_TRUE(outer.top && outer.left && outer.bottom && outer.right && outer.inside_h && outer.inside_v);
  EXPECT_EQ(outer.top->style, BorderStyle::kSingle);
  EXPECT_EQ(outer.top->size_eighths, 8);
  EXPECT_EQ(outer.top->color, Color{0xFF0000});
  EXPECT_EQ(outer.left->style, BorderStyle::kDouble);
  EXPECT_EQ(outer.bottom->style, BorderStyle::kDotted);
  EXPECT_EQ(outer.right->style, BorderStyle::kDashed);
  EXPECT_FALSE(outer.inside_v->Visible());

  // The second flag of the place stands for the table's bottom edge: where it is set the cell's
  // bottom takes the dotted outer line, where it is clear the single insideH line. The cell's own
  // top is none, and being stated it still beats the table's red line.
  const struct {
    CellPlace place;
    BorderStyle top, left, bottom, right;
  } cases[] = {
      // A corner cell: the table's outer edges, but the cell's own top (none) and right.
      {{true, false, true, true}, BorderStyle::kNone, BorderStyle::kDouble, BorderStyle::kSingle, BorderStyle::kSingle},
      // A cell inside the table: the inside lines, but its own top and right again.
      {{false, false, false, false},
       BorderStyle::kNone,
       BorderStyle::kNone,
       BorderStyle::kSingle,
       BorderStyle::kSingle},
      {{false, true, false, false}, BorderStyle::kNone, BorderStyle::kNone, BorderStyle::kDotted, BorderStyle::kSingle},
  };
  for (const auto& c : cases) {
    Borders edges = CellEdges(outer, own, c.place);
    EXPECT_EQ(edges.top->style, c.top);
    EXPECT_EQ(edges.left->style, c.left);
    EXPECT_EQ(edges.bottom->style, c.bottom);
    EXPECT_EQ(edges.right->style, c.right);
  }
  Borders edges = CellEdges(outer, own, {false, false, false, false});
  // Style alone can't show where an edge came from, as thick also reads as kSingle. The sizes tell
  // them apart: 2 for insideH, 24 for the cell's own.
  EXPECT_EQ(edges.bottom->size_eighths, 2);  // insideH's
  EXPECT_EQ(edges.right->size_eighths, 24);  // the cell's own
  EXPECT_EQ(edges.right->color, Color{});

  // When neither the table nor the cell states a border, the edges stay empty even for a cell on
  // all four sides; no default line is made up.
  Borders none = CellEdges(Borders{}, Borders{}, {true, true, true, true});
  EXPECT_FALSE(none.top || none.left || none.bottom || none.right);
}

TEST(TableReaderTest, OfTwoFacingBordersTheHeavierThenTheEarlierStyleThenTheDarkerIsDrawn) {
  // An empty element leaves w:tcBorders without children, so the result is nullopt. That is how
  // the cases tell a missing border from a stated none.
  auto line = [](const char* element) -> std::optional<BorderLine> {
    Fragment borders(std::string("<w:tcBorders>") + element + "</w:tcBorders>");
    return ReadBorders(borders.names(), borders.First()).top;
  };
  // In the last case apples weighs 8 x 1 = 8, yet dashSmallGap wins at size 1, so its style number
  // must be above 8.
  const struct {
    const char* first;
    const char* second;
    int winner;  // 1 or 2
  } cases[] = {
      // One draws nothing: the other.
      {"<w:top w:val=\"nil\"/>", "<w:top w:val=\"single\"/>", 2},
      {"<w:top w:val=\"double\"/>", "<w:top w:val=\"none\"/>", 1},
      {"", "<w:top w:val=\"dotted\"/>", 2},
      // Width times the style's number: 4 x 3 (double) over 8 x 1 (single), 12 x 1 over 4 x 2 (thick).
      {"<w:top w:val=\"single\" w:sz=\"8\"/>", "<w:top w:val=\"double\" w:sz=\"4\"/>", 2},
      {"<w:top w:val=\"single\" w:sz=\"12\"/>", "<w:top w:val=\"thick\" w:sz=\"4\"/>", 1},
      // Equal weight: the style earlier in the list (4 x 2 thick against 8 x 1 single).
      {"<w:top w:val=\"thick\" w:sz=\"4\"/>", "<w:top w:val=\"single\" w:sz=\"8\"/>", 2},
      // Equal weight and style: the darker colour, automatic as black.
      {"<w:top w:val=\"single\" w:color=\"FF0000\"/>", "<w:top w:val=\"single\" w:color=\"000080\"/>", 2},
      {"<w:top w:val=\"single\" w:color=\"auto\"/>", "<w:top w:val=\"single\" w:color=\"000080\"/>", 1},
      // Art borders and unknown styles count as single.
      {"<w:top w:val=\"apples\" w:sz=\"8\"/>", "<w:top w:val=\"dashSmallGap\" w:sz=\"1\"/>", 2},
  };
  for (const auto& c : cases) {
    std::optional<BorderLine> first = line(c.first), second = line(c.second);
    std::optional<BorderLine> drawn = FacingBorder(first, second);
    ASSERT_TRUE(drawn) << c.first << c.second;
    const std::optional<BorderLine>& expected = c.winner == 1 ? first : second;
    EXPECT_EQ(drawn->style, expected->style) << c.first << c.second;
    // The size is needed beside the style: thick and single both read as kSingle, so in those
    // cases only 4 against 12 or 8 shows which was drawn.
    EXPECT_EQ(drawn->size_eighths, expected->size_eighths) << c.first << c.second;
    EXPECT_EQ(drawn->color, expected->color) << c.first << c.second;
    // The same whichever side asks.
    std::optional<BorderLine> swapped = FacingBorder(second, first);
    EXPECT_EQ(swapped->style, drawn->style) << c.first << c.second;
    EXPECT_EQ(swapped->size_eighths, drawn->size_eighths) << c.first << c.second;
  }
  // With no border on either side there is nothing to draw.
  EXPECT_FALSE(FacingBorder(std::nullopt, std::nullopt));
}

TEST(TableReaderTest, ANestedTableIsTheCellsContentNotARowOfItsOwn) {
  Fragment table("<w:tbl><w:tr><w:tc><w:tbl><w:tr>" + Cell() + Cell() + "</w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>");
  Table outer = ReadTable(table.names(), table.First());
  // Rows are not searched for inside cells, otherwise the inner row would turn up here as a second
  // one.
  ASSERT_EQ(outer.rows.size(), 1u);
  ASSERT_EQ(outer.rows[0].cells.size(), 1u);
  pugi::xml_node inner_tbl = table.names().Child(outer.rows[0].cells[0].node, "tbl");
  Table inner = ReadTable(table.names(), inner_tbl);
  ASSERT_EQ(inner.rows.size(), 1u);
  EXPECT_EQ(inner.rows[0].cells.size(), 2u);
}

// The third argument of ReadTable limits how many content controls may be nested around a row.
// With five around it, a limit of 5 still finds the row; a limit of 4 drops it without an error
// and returns a table with no rows.
TEST(TableReaderTest, ContentControlsDeeperThanTheLimitAreNotRead) {
  std::string open, close;
  for (int i = 0; i < 5; ++i) {
    open += "<w:sdt><w:sdtContent>";
    close += "</w:sdtContent></w:sdt>";
  }
  Fragment table("<w:tbl>" + open + "<w:tr>" + Cell() + "</w:tr>" + close + "</w:tbl>");
  EXPECT_EQ(ReadTable(table.names(), table.First(), 5).rows.size(), 1u);
  EXPECT_EQ(ReadTable(table.names(), table.First(), 4).rows.size(), 0u);
}

}  // namespace
}  // namespace word::wml
