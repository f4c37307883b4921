#include "platform/word/view/internal/picture_lines.h"

#include <optional>
#include <utility>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

namespace word::view {

namespace {

// The font of `block`'s text (its first run that is not a picture), and
// whether it holds an inline picture.
std::pair<QFont, bool> TextFontAndPicture(const QTextDocument& text, const QTextBlock& block) {
  std::optional<QFont> font;
  bool picture = false;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    QTextCharFormat format = it.fragment().charFormat();
    if (!format.isImageFormat()) {
      if (!font) font = format.font();
      continue;
    }
    auto* frame = qobject_cast<QTextFrame*>(text.object(format.objectIndex()));
    if (frame == nullptr || frame->frameFormat().position() == QTextFrameFormat::InFlow) picture = true;
  }
  return {font.value_or(block.charFormat().font()), picture};
}

}  // namespace

void SpacePictureLinesByTheirText(QTextDocument& text) {
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight || format.lineHeight() <= 100.5) continue;
    auto [font, picture] = TextFontAndPicture(text, block);
    if (!picture) continue;
    // Qt's single line of that text, and the share of it the spacing adds.
    double line = QFontMetricsF(font).height();
    format.setLineHeight(line * (format.lineHeight() / 100 - 1), QTextBlockFormat::LineDistanceHeight);
    QTextCursor(block).setBlockFormat(format);
  }
}

}  // namespace word::view
