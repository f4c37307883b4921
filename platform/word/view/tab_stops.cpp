#include "platform/word/view/tab_stops.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word::view {

QTextOption::Tab LinearLeftTab(qreal position) {
  return QTextOption::Tab(position, QTextOption::DelimiterTab, QChar(0xFFFF));
}

void BoundTabStops(QTextDocument& text) {
  QTextCursor edits(&text);
  bool editing = false;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(QTextFormat::TabPositions)) continue;
    QList<QTextOption::Tab> stops = format.tabPositions();
    const QString content = block.text();
    if (std::count(content.begin(), content.end(), u'\t') > kMaxTabsAtStops) {
      format.clearProperty(QTextFormat::TabPositions);
    } else if (stops.size() > kMaxTabStops) {
      std::stable_sort(stops.begin(), stops.end(),
                       [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
      stops.resize(kMaxTabStops);
      format.setTabPositions(stops);
    } else {
      continue;
    }
    if (!editing) {
      edits.beginEditBlock();
      editing = true;
    }
    QTextCursor(block).setBlockFormat(format);
  }
  if (editing) edits.endEditBlock();
}

}  // namespace word::view
