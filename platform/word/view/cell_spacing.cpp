#include "platform/word/view/internal/cell_spacing.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace word::view {

namespace {

void KeepInFrame(QTextDocument& text, QTextFrame& frame) {
  for (QTextFrame* child : frame.childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      bool changed = false;
      for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
          QTextTableCell cell = table->cellAt(r, c);
          if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
          double before = text.findBlock(cell.firstPosition()).blockFormat().topMargin();
          double after = text.findBlock(cell.lastPosition()).blockFormat().bottomMargin();
          if (before <= 0 && after <= 0) continue;
          // The cell's own format keeps its spans.
          QTextTableCellFormat format = cell.format().toTableCellFormat();
          format.setTopPadding(format.topPadding() + std::max(0.0, before));
          format.setBottomPadding(format.bottomPadding() + std::max(0.0, after));
          cell.setFormat(format);
          changed = true;
        }
      }
      // A change to the first cell's format lies just before the table's own
      // positions, where Qt's layout does not see it: the table's format, set
      // again, makes it lay the table out anew.
      if (changed) table->setFormat(table->format());
    }
    KeepInFrame(text, *child);
  }
}

}  // namespace

void KeepCellEdgeSpacing(QTextDocument& text) { KeepInFrame(text, *text.rootFrame()); }

}  // namespace word::view
