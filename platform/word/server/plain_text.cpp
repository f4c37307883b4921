#include "platform/word/server/internal/plain_text.h"

#include "platform/word/story/story.h"

namespace word::server {

std::u16string PlainTextOf(const story::Story& story, story::Range range) {
  range = story.Clamp(range);
  const std::u16string& stream = story.StreamText();
  std::u16string out;
  out.reserve(static_cast<size_t>(range.Length()) + static_cast<size_t>(range.Length()) / 16);
  story::Position i = range.start;
  while (i < range.end) {
    // Ordinary text goes across in one piece; marks and breaks are all control
    // characters, and only they need a look at what sits there.
    story::Position plain = i;
    while (plain < range.end && stream[static_cast<size_t>(plain)] >= 32) ++plain;
    out.append(stream, static_cast<size_t>(i), static_cast<size_t>(plain - i));
    if (plain == range.end) break;
    i = plain;
    const char16_t c = stream[static_cast<size_t>(i)];
    switch (story.KindAt(i)) {
      case story::MarkKind::kRowMark:
        // A row's last cell needs no tab before the line ends.
        if (!out.empty() && out.back() == u'\t') out.pop_back();
        out += u"\r\n";
        break;
      case story::MarkKind::kParagraphMark:
      case story::MarkKind::kSectionMark: out += u"\r\n"; break;
      case story::MarkKind::kCellMark:
        // The cell's last paragraph mark came just before: the cell ends with a tab instead.
        if (out.size() >= 2 && out.compare(out.size() - 2, 2, u"\r\n") == 0) out.resize(out.size() - 2);
        out += u'\t';
        break;
      case story::MarkKind::kFootnoteMark:
      case story::MarkKind::kEndnoteMark:
      case story::MarkKind::kCommentMark:
      case story::MarkKind::kGraphic: break;
      case story::MarkKind::kPageBreak:
      case story::MarkKind::kText: out += c == 11 ? u'\n' : c; break;
    }
    ++i;
  }
  return out;
}

}  // namespace word::server
