#include "platform/word/view/internal/margin_reach.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace word::view {

namespace {

// Whether `block` holds a drawing that the text flows beside: Qt places it at
// the text's edge, which the widening would move into the margin.
bool HoldsFloat(const QTextDocument& text, const QTextBlock& block) {
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    QTextCharFormat format = it.fragment().charFormat();
    if (!format.isImageFormat()) continue;
    auto* frame = qobject_cast<QTextFrame*>(text.object(format.objectIndex()));
    if (frame && frame->frameFormat().position() != QTextFrameFormat::InFlow) return true;
  }
  return false;
}

// How far a table centred or aligned right, wider than the text beside it,
// reaches past the text's left edge: Word and LibreOffice let it stand out
// on both sides (centred) or on the left (aligned right). 0 for others and
// for tables whose columns are not all of a fixed width.
double TableOverhang(const QTextDocument& text, const QTextTable& table) {
  QTextTableFormat format = table.format();
  Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
  if (!(align & (Qt::AlignHCenter | Qt::AlignRight))) return 0;
  double width = 0;
  for (const QTextLength& column : format.columnWidthConstraints()) {
    if (column.type() != QTextLength::FixedLength) return 0;
    width += column.rawValue();
  }
  double room = text.textWidth() - format.leftMargin() - format.rightMargin();
  if (width <= room) return 0;
  return align & Qt::AlignHCenter ? (width - room) / 2 : width - room;
}

}  // namespace

MarginReach MeasureMarginReach(const QTextDocument& text) {
  MarginReach reach;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    QTextBlock block = it.currentBlock();
    if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      double overhang = TableOverhang(text, *table);
      reach.left = std::max(reach.left, overhang);
      if (table->format().alignment() & Qt::AlignHCenter) reach.right = std::max(reach.right, overhang);
    }
    if (!block.isValid()) continue;
    QTextBlockFormat format = block.blockFormat();
    double left = format.leftMargin() + std::min(0.0, format.textIndent());
    reach.left = std::max(reach.left, -left);
    reach.right = std::max(reach.right, -format.rightMargin());
  }
  if (reach.left <= 0 && reach.right <= 0) return reach;
  // A text with drawings beside it keeps its edges (and its paragraphs their indents' room only up to the edge).
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (QTextBlock block = it.currentBlock(); block.isValid() && HoldsFloat(text, block)) return {};
  }
  return reach;
}

void MakeRoomForMarginReach(QTextDocument& text, const MarginReach& reach) {
  if (reach.left <= 0 && reach.right <= 0) return;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (QTextBlock block = it.currentBlock(); block.isValid()) {
      QTextBlockFormat format = block.blockFormat();
      format.setLeftMargin(format.leftMargin() + reach.left);
      format.setRightMargin(format.rightMargin() + reach.right);
      QTextCursor(block).setBlockFormat(format);
    } else if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      QTextTableFormat format = table->format();
      // A table standing out of the text is placed by its left edge: Qt aligns
      // only what fits.
      if (double overhang = TableOverhang(text, *table); overhang > 0) {
        format.setAlignment(Qt::AlignLeft);
        format.setLeftMargin(format.leftMargin() + reach.left - overhang);
      } else {
        format.setLeftMargin(format.leftMargin() + reach.left);
        format.setRightMargin(format.rightMargin() + reach.right);
      }
      table->setFormat(format);
    }
  }
  text.setTextWidth(text.textWidth() + reach.left + reach.right);
}

}  // namespace word::view
