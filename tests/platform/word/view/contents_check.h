#pragma once
// What a table of contents in the window says beside what the window's pages say: the
// entries ("text<TAB>page") above the first heading, and each level 1 or 2 heading with the
// page number printed on the page it is laid out on, in the same form.
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>

#include "platform/word/view/document_window.h"
#include "platform/word/view/page_layout.h"

namespace word::view::testing {

struct ContentsAndHeadings {
  QStringList entries, headings;
};

inline ContentsAndHeadings ReadContentsAndHeadings(const DocumentWindow& window) {
  ContentsAndHeadings found;
  const QTextDocument& text = *window.TextDocument();
  QRegularExpression entry("^(.*)\\t(\\d+)$");
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    int level = block.blockFormat().headingLevel();
    if (level == 1 || level == 2) {
      if (block.text().trimmed().isEmpty() || block.text().startsWith("СОДЕРЖАНИЕ")) continue;
      size_t page = static_cast<size_t>(window.Layout().PageOf(text, block.position()));
      found.headings << block.text().simplified().toUpper() + " " +
                            PageFields(window.Rendered(), window.Layout(), page).page;
    } else if (found.headings.isEmpty()) {
      if (QRegularExpressionMatch match = entry.match(block.text()); match.hasMatch()) {
        found.entries << match.captured(1).simplified().toUpper() + " " + match.captured(2);
      }
    }
  }
  return found;
}

}  // namespace word::view::testing
