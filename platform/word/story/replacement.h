#pragma once
// Replacement.Text as Word reads it, Word's case adaptation, and the one-call replace that
// Execute Replace:=wdReplaceOne makes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/story/find.h"
#include "platform/word/story/range.h"

namespace word::story {

class Story;

// Throws rt::RuntimeError (errors::kInvalidSpecialCharacter) for a caret code Word does not
// accept in the Replace box (^? ^# ^$ ^w ^b ^f ^e ^d ^g and unknown ones).
class ReplacementTemplate {
 public:
  enum class Kind { kText, kMatchedText /* ^& */, kClipboard /* ^c */ };
  struct Piece {
    Kind kind = Kind::kText;
    std::u16string text;  // kText only; may hold 13, 9, 11, 12, 14, 30, 31
  };

  static ReplacementTemplate Parse(std::u16string_view replacement_text);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  bool UsesClipboard() const;

  // The text to write in place of `matched`. ^c takes `clipboard_text()`; without one it
  // raises errors::NotSupported.
  std::u16string Expand(std::u16string_view matched, const std::function<std::u16string()>& clipboard_text = {}) const;

  // The text with ^& expanded but the clipboard left out, and where in it each ^c goes, for
  // a caller that pastes the clipboard there with its formatting.
  struct SplitExpansion {
    std::u16string text;
    std::vector<size_t> clipboard_at;  // offsets into `text`, in order
  };
  SplitExpansion ExpandAroundClipboard(std::u16string_view matched) const;

 private:
  std::vector<Piece> pieces_;
};

// Word's case adaptation (MatchCase False): a match whose cased letters are all capitals,
// two or more of them, gets the replacement in capitals; a match whose first cased letter is
// a capital and whose other cased letters are small (a one-letter capital included) gets a
// capital first letter. A match without cased letters, or of mixed case, changes nothing.
std::u16string AdaptCase(std::u16string_view replacement, std::u16string_view matched);

// Find, then replace the match as Execute Replace:=wdReplaceOne does: the replacement is
// expanded and (without MatchCase) case-adapted, then written with Story::SetText.
// Returns the range now holding the replacement, or nothing when nothing was found.
std::optional<Range> ReplaceOne(Story& story, Range from, const FindPattern& pattern,
                                const ReplacementTemplate& replacement, const FindOptions& options,
                                const std::function<std::u16string()>& clipboard_text = {});

}  // namespace word::story
