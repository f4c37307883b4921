#include "platform/word/server/internal/replacement_writer.h"

#include <algorithm>

#include "platform/clipboard/clipboard.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/paste.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/story/story.h"

namespace word::server {

ReplacementWriter::ReplacementWriter(const story::ReplacementTemplate& replacement, bool match_case)
    : replacement_(replacement), match_case_(match_case) {
  if (!replacement_.UsesClipboard()) return;
  clipboard::Clipboard& board = clipboard::Current();
  if (const std::optional<clipboard::Bytes> bytes = board.Data(kRichCopyFlavour)) rich_ = ReadRichCopy(*bytes);
  if (!rich_) text_ = board.Text().value_or(std::u16string());
}

story::Range ReplacementWriter::Write(Document& document, story::Range match) const {
  story::Story& story = document.story();
  const std::u16string matched = story.Text(match);
  if (!rich_) {
    std::u16string text = replacement_.Expand(matched, [this] { return text_.value_or(std::u16string()); });
    if (!match_case_) text = story::AdaptCase(text, matched);
    return story.SetText(match, text);
  }
  // The text goes in first, taking the look of the match; then the copy is pasted at each
  // place of ^c, the last first, so that the earlier places keep their positions.
  story::ReplacementTemplate::SplitExpansion split = replacement_.ExpandAroundClipboard(matched);
  if (!match_case_) split.text = story::AdaptCase(split.text, matched);
  const story::Range written = story.SetText(match, split.text);
  const story::Position end_before = story.End();
  for (auto at = split.clipboard_at.rbegin(); at != split.clipboard_at.rend(); ++at) {
    const story::Position position = std::min(written.start + static_cast<story::Position>(*at), written.end);
    document.SetSelection({position, position});
    errors::AsCommand([&] { PasteRichCopy(document, *rich_); });
  }
  return {written.start, written.end + (story.End() - end_before)};
}

}  // namespace word::server
