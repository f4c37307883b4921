#include "platform/word/server/plain_text.h"

#include "platform/word/story/story.h"

namespace word::server {

std::u16string PlainTextOf(const story::Story& story, story::Range range) {
  range = story.Clamp(range);
  const std::u16string text = story.Text(range);
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (story::Position i = 0; i < range.Length(); ++i) {
    const char16_t c = text[static_cast<size_t>(i)];
    switch (story.KindAt(range.start + i)) {
      case story::MarkKind::kRowMark:
        // A row's last cell needs no tab before the line ends.
        if (!out.empty() && out.back() == u'\t') out.pop_back();
        out += u"\r\n";
        break;
      case story::MarkKind::kParagraphMark:
      case story::MarkKind::kSectionMark:
        out += u"\r\n";
        break;
      case story::MarkKind::kCellMark:
        // The cell's last paragraph mark came just before: the cell ends with a tab instead.
        if (out.size() >= 2 && out.compare(out.size() - 2, 2, u"\r\n") == 0) out.resize(out.size() - 2);
        out += u'\t';
        break;
      case story::MarkKind::kFootnoteMark:
      case story::MarkKind::kEndnoteMark:
      case story::MarkKind::kCommentMark:
      case story::MarkKind::kGraphic:
        break;
      case story::MarkKind::kPageBreak:
      case story::MarkKind::kText:
        if (c == 11) {
          out += u'\n';
        } else {
          out += c;
        }
        break;
    }
  }
  return out;
}

}  // namespace word::server
