#pragma once
// Writing a replacement over a match as Word does: ^& is the matched text, ^c the clipboard
// as a paste brings it (with its formatting, its styles, lists and pictures) when it holds the
// engine's own copy, its plain text otherwise; the rest takes the look of what it replaces.
#include <optional>

#include "platform/word/server/internal/rich_copy.h"
#include "platform/word/story/range.h"
#include "platform/word/story/replacement.h"

namespace word::server {

class Document;

class ReplacementWriter {
 public:
  // The clipboard is read here, once, when the replacement uses it.
  ReplacementWriter(const story::ReplacementTemplate& replacement, bool match_case);

  // Replaces `match` in the document's story; returns the range now holding the replacement.
  // The selection is left wherever the last paste put it: the caller sets it.
  story::Range Write(Document& document, story::Range match) const;

 private:
  const story::ReplacementTemplate& replacement_;
  bool match_case_;
  std::optional<RichCopy> rich_;        // the engine's own copy on the clipboard
  std::optional<std::u16string> text_;  // else the clipboard's plain text
};

}  // namespace word::server
