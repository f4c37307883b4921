#pragma once
// Word's Find over the main story, without wildcards: literal text with Word's caret codes,
// case folded with ICU unless MatchCase, whole words judged by the characters around the
// match.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/story/range.h"

namespace word::story {

class Story;

// Word's WdFindWrap. kAsk has no one to ask in an automation session and acts as kStop.
enum class FindWrap { kStop = 0, kContinue = 1, kAsk = 2 };

struct FindOptions {
  bool match_case = false;
  bool match_whole_word = false;
  bool forward = true;
  FindWrap wrap = FindWrap::kStop;
};

// Find.Text as Word reads it (caret codes resolved). Throws rt::RuntimeError
// (errors::kInvalidSpecialCharacter) for a caret code Word does not know in the Find box.
// Any length is accepted; the 255-character limit belongs to the Find object.
class FindPattern {
 public:
  enum class Kind : uint8_t {
    kCharacter,     // a literal UTF-16 unit
    kAnyCharacter,  // ^?
    kAnyDigit,      // ^#
    kAnyLetter,     // ^$
    kWhiteSpace,    // ^w: one or more spaces, no-break spaces and tabs
    kSectionBreak,  // ^b
    kFootnoteMark,  // ^f
    kEndnoteMark,   // ^e
    kGraphic,       // ^g, ^1
    kField,         // ^d: fields have no positions here, so it never matches
  };
  struct Element {
    Kind kind = Kind::kCharacter;
    char16_t character = 0;
  };

  static FindPattern Parse(std::u16string_view find_text);

  const std::vector<Element>& Elements() const { return elements_; }
  bool Empty() const { return elements_.empty(); }
  // Only kCharacter elements: searched as a plain string.
  bool Literal() const;

 private:
  std::vector<Element> elements_;
};

// Searches `story` from `from` (the selection) as Selection.Find.Execute does:
//   - an insertion point: forward, the first match starting at or after it; backward, the
//     last match ending at or before it;
//   - a selection: first the matches inside it, except a match equal to the selection
//     itself, which is searched past; then (kContinue only, or always when the selection
//     equals a match) on from its end (backward: its start);
//   - kContinue goes on from the story's other end up to where the search began, so the
//     only match left can be found again; kStop stops at the story's end.
// Returns the match, or nothing (the caller leaves the selection as it was). An empty
// pattern (no formatting criteria exist here) finds nothing.
std::optional<Range> Find(const Story& story, Range from, const FindPattern& pattern, const FindOptions& options);

// Whether whole-word searches skip the stretches of the story that cannot hold their needle
// (the default), or sweep every place. Both find the same; sweeping is kept for the tests
// and the benchmark that compare them.
enum class BlockSkipping : uint8_t { kSkip, kSweep };
BlockSkipping CurrentBlockSkipping();
void SetBlockSkipping(BlockSkipping skipping);

// Word characters for whole-word matching: letters and digits of any script, combining
// marks and the underscore. Everything else, apostrophes and hyphens included, is a boundary.
bool IsWordCharacter(char32_t c);

}  // namespace word::story
