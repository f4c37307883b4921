#include "platform/forms/qt/fitted_caption.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>
#include <climits>
#include <vector>

namespace forms::qt {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

bool Fits(const QString& text, const QFontMetrics& metrics, const QRect& box, CaptionLines lines, int alignment) {
  if (lines == CaptionLines::kOne) return metrics.horizontalAdvance(text) <= box.width();
  // The same layout QLabel draws a word-wrapped plain caption with.
  const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), INT_MAX / 2), alignment | Qt::TextWordWrap, text);
  return needed.height() <= box.height() && needed.width() <= box.width();
}

// The caption up to the word that ends before `end`, without the spaces and
// the comma or colon left hanging there, and the ellipsis.
QString CutBefore(const QString& caption, qsizetype end) {
  QString cut = caption.left(end);
  while (!cut.isEmpty() && (cut.back().isSpace() || cut.back() == u',' || cut.back() == u';' || cut.back() == u':'))
    cut.chop(1);
  return cut + kEllipsis;
}

}  // namespace

QString FitCaption(const QString& caption, const QFontMetrics& metrics, const QRect& box, CaptionLines lines,
                   int alignment) {
  if (caption.isEmpty() || Fits(caption, metrics, box, lines, alignment)) return caption;
  // Where a word ends: before each space that follows a non-space.
  std::vector<qsizetype> ends;
  for (qsizetype i = 1; i < caption.size(); ++i)
    if (caption[i].isSpace() && !caption[i - 1].isSpace()) ends.push_back(i);
  // Fitting grows with the length of the cut: the longest that fits, by halving.
  qsizetype low = 0, high = static_cast<qsizetype>(ends.size());
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (Fits(CutBefore(caption, ends[static_cast<size_t>(mid - 1)]), metrics, box, lines, alignment)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  if (low > 0) return CutBefore(caption, ends[static_cast<size_t>(low - 1)]);
  return metrics.elidedText(caption, Qt::ElideRight, box.width());
}

void ShowFittedCaption(QAbstractButton& button, const QString& caption, const QRect& box, int alignment) {
  const QString shown = FitCaption(caption, button.fontMetrics(), box, CaptionLines::kOne, alignment);
  button.setText(shown);
  DescribeCaption(button, caption, shown);
}

void DescribeCaption(QWidget& widget, const QString& caption, const QString& shown) {
  widget.setAccessibleName(caption);
  const QString whole = shown == caption ? QString() : caption;
  widget.setToolTip(whole);
  widget.setAccessibleDescription(whole);
}

}  // namespace forms::qt
