#include "platform/word/view/internal/row_heights.h"

#include <map>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/word/view/internal/qt_formats.h"
#include "platform/word/view/page_layout.h"

namespace word::view {

namespace {

// Ends the edit of `table`'s cells. A change to its first cell's format lies
// just before the table's own positions, where Qt's layout does not see it:
// the table's format, set again, makes it lay the table out anew.
void EndTableEdit(QTextCursor& edits, QTextTable& table) {
  table.setFormat(table.format());
  edits.endEditBlock();
}

}  // namespace

void FitRowHeights(const std::vector<RowHeight>& rows) {
  if (rows.empty()) return;
  QTextDocument* text = rows.front().table->document();
  QAbstractTextDocumentLayout* layout = text->documentLayout();
  (void)layout->documentSize();
  // Each row's shortfall, measured before any row is lengthened.
  struct Growth {
    QTextTable* table;
    int row;
    double by;
  };
  std::vector<Growth> growths;
  std::map<QTextTable*, std::vector<double>> tops;
  for (const RowHeight& wanted : rows) {
    auto [known, added] = tops.try_emplace(wanted.table);
    if (added) known->second = TableRowTops(*wanted.table, *layout);
    const std::vector<double>& table_tops = known->second;
    if (wanted.row < 0 || static_cast<size_t>(wanted.row) + 1 >= table_tops.size()) continue;
    double has = table_tops[static_cast<size_t>(wanted.row) + 1] - table_tops[static_cast<size_t>(wanted.row)];
    double by = wanted.height - has;
    if (by > 0.5 || (wanted.exact && by < -0.5)) growths.push_back({wanted.table, wanted.row, by});
  }
  if (growths.empty()) return;
  // One edit per table: Qt lays out again what lies between an edit's first
  // and last change, and only moves the text around it. One edit for all the
  // tables would lay out everything between the first and the last of them, a
  // whole second layout of a long document with a few such rows.
  QTextCursor edits(text);
  QTextTable* editing = nullptr;
  for (const Growth& growth : growths) {
    if (growth.table != editing) {
      if (editing != nullptr) EndTableEdit(edits, *editing);
      editing = growth.table;
      edits.beginEditBlock();
    }
    if (growth.by < 0) {
      QTextTableFormat format = growth.table->format();
      QList<QVariant> cut = format.property(kCutRowsProperty).toList();
      cut.append(growth.row);
      format.setProperty(kCutRowsProperty, cut);
      growth.table->setFormat(format);
    }
    for (int c = 0; c < growth.table->columns(); ++c) {
      QTextTableCell cell = growth.table->cellAt(growth.row, c);
      if (!cell.isValid() || cell.row() != growth.row || cell.column() != c || cell.rowSpan() != 1) continue;
      // The cell's own format keeps its column span.
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      if (growth.by < 0) {
        // Every cell gives up the row's excess: the tallest then ends at the
        // row's foot and the shorter ones within it.
        format.setBottomPadding(format.bottomPadding() + growth.by);
        cell.setFormat(format);
        continue;
      }
      switch (format.verticalAlignment()) {
        case QTextCharFormat::AlignMiddle:
          format.setTopPadding(format.topPadding() + growth.by / 2);
          format.setBottomPadding(format.bottomPadding() + growth.by / 2);
          break;
        case QTextCharFormat::AlignBottom: format.setTopPadding(format.topPadding() + growth.by); break;
        default: format.setBottomPadding(format.bottomPadding() + growth.by);
      }
      cell.setFormat(format);
    }
  }
  EndTableEdit(edits, *editing);
}

}  // namespace word::view
