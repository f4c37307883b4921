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

}  // namespace

MarginReach MeasureMarginReach(const QTextDocument& text) {
  MarginReach reach;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    QTextBlock block = it.currentBlock();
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
      format.setLeftMargin(format.leftMargin() + reach.left);
      format.setRightMargin(format.rightMargin() + reach.right);
      table->setFormat(format);
    }
  }
  text.setTextWidth(text.textWidth() + reach.left + reach.right);
}

}  // namespace word::view
