#include "platform/word/story/find.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/word/story/case_fold.h"
#include "platform/word/story/internal/caret_codes.h"
#include "platform/word/story/internal/literal_scan.h"
#include "platform/word/story/internal/story_errors.h"
#include "platform/word/story/internal/stream_index.h"
#include "platform/word/story/internal/word_start_index.h"
#include "platform/word/story/story.h"

namespace word::story {
namespace {

BlockSkipping block_skipping = BlockSkipping::kSkip;

using Kind = FindPattern::Kind;
using detail::kNoCandidate;
using detail::ScanAnchor;

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x3000;
}

template <typename Text>
char32_t CodePointBefore(const Text& text, Position at) {
  char16_t c = text[at - 1];
  if (U16_IS_TRAIL(c) && at >= 2 && U16_IS_LEAD(text[at - 2])) {
    return U16_GET_SUPPLEMENTARY(text[at - 2], c);
  }
  return c;
}

template <typename Text>
char32_t CodePointAt(const Text& text, Position at) {
  char16_t c = text[at];
  if (U16_IS_LEAD(c) && static_cast<size_t>(at) + 1 < text.size() && U16_IS_TRAIL(text[at + 1])) {
    return U16_GET_SUPPLEMENTARY(c, text[at + 1]);
  }
  return c;
}

// One Execute's view of the story. Without MatchCase the story is folded only where it is
// compared, so an edit never has to keep a folded copy of the whole story in step.
class Matcher {
 public:
  Matcher(const Story& story, const FindPattern& pattern, const FindOptions& options)
      : story_(story),
        original_(story.Index().Pieces()),
        fold_(options.match_case ? nullptr : detail::BmpFoldTable()),
        whole_word_(options.match_whole_word),
        elements_(pattern.Elements()) {
    if (!options.match_case) {
      for (FindPattern::Element& e : elements_) {
        if (e.kind == Kind::kCharacter) e.character = detail::FoldCase(std::u16string(1, e.character))[0];
      }
      // A surrogate pair folds as one character.
      for (size_t i = 0; i + 1 < elements_.size(); ++i) {
        if (elements_[i].kind == Kind::kCharacter && elements_[i + 1].kind == Kind::kCharacter &&
            U16_IS_LEAD(elements_[i].character) && U16_IS_TRAIL(elements_[i + 1].character)) {
          std::u16string pair{pattern.Elements()[i].character, pattern.Elements()[i + 1].character};
          std::u16string folded = detail::FoldCase(pair);
          elements_[i].character = folded[0];
          elements_[i + 1].character = folded[1];
          ++i;
        }
      }
    }
    literal_ = pattern.Literal();
    if (literal_) {
      for (const FindPattern::Element& e : elements_) needle_.push_back(e.character);
      ChooseAnchors();
      may_skip_ = whole_word_ && CurrentBlockSkipping() == BlockSkipping::kSkip;
    }
  }

  // The first match starting in [from, hi), whole-word rule applied. The bound matters: a
  // search that wraps looks again only up to where it began, not through the whole story.
  std::optional<Range> Next(Position from, Position hi) const {
    hi = std::min(hi, static_cast<Position>(original_.size()));
    while (from < hi) {
      std::optional<Range> m = literal_ ? NextLiteral(from, hi) : NextPattern(from, hi);
      if (!m) return std::nullopt;
      if (!whole_word_ || WholeWord(*m)) return m;
      from = m->start + 1;
    }
    return std::nullopt;
  }

 private:
  // The unit Find compares at `at`: the story's own, or its folded form.
  char16_t UnitAt(Position at) const {
    const size_t i = static_cast<size_t>(at);
    return fold_ ? FoldedAt(i) : original_[i];
  }

  char16_t FoldedAt(size_t i) const {
    const char16_t c = original_[i];
    if ((c & 0xF800) != 0xD800) return fold_[c];
    // A surrogate half folds with its neighbour, which may lie across the gap.
    const size_t from = i > 0 ? i - 1 : 0;
    const size_t to = std::min(i + 2, original_.size());
    char16_t around[3];
    for (size_t k = from; k < to; ++k) around[k - from] = original_[k];
    return detail::FoldedSurrogateAt(std::u16string_view(around, to - from), i - from);
  }

  // The scan tests two needle positions at every place and compares the rest only where
  // both agree: those, of the positions that can be tested unit by unit, whose units are
  // rarest in a sample of the story.
  void ChooseAnchors() {
    const size_t m = needle_.size();
    std::vector<ScanAnchor> usable;
    for (size_t k = 0; k < m; ++k) {
      ScanAnchor a;
      a.offset = k;
      const char16_t c = needle_[k];
      if (!fold_) {
        a.units[0] = c;
        a.count = 1;
      } else if (U16_IS_SURROGATE(c)) {
        continue;  // a folded half depends on its neighbour; compared in full only
      } else {
        a.count = detail::UnitsFoldingTo(c, a.units, ScanAnchor::kMaxUnits);
        if (a.count == 0) {
          impossible_ = true;  // no unit of any story folds to it
          return;
        }
        if (a.count > ScanAnchor::kMaxUnits) continue;
      }
      usable.push_back(a);
    }
    if (usable.empty()) return;
    const auto [first, second] =
        detail::ChooseAnchors(detail::AnchorChoice::kRarestInSample, usable, original_.Longer());
    first_ = usable[first];
    second_ = usable[second];
    anchored_ = true;
  }

  bool LiteralAt(size_t at) const {
    const size_t m = needle_.size();
    if (fold_) {
      for (size_t j = 0; j < m; ++j) {
        if (FoldedAt(at + j) != needle_[j]) return false;
      }
      return true;
    }
    if (const char16_t* piece = original_.Contiguous(at, m)) return needle_.compare(0, m, piece + at, m) == 0;
    for (size_t j = 0; j < m; ++j) {
      if (original_[at + j] != needle_[j]) return false;
    }
    return true;
  }

  std::optional<Range> NextLiteral(Position from, Position hi) const {
    const size_t m = needle_.size();
    const size_t n = original_.size();
    if (m == 0 || n < m || impossible_) return std::nullopt;
    const size_t last = std::min(static_cast<size_t>(hi) - 1, n - m);
    if (static_cast<size_t>(from) > last) return std::nullopt;
    const size_t at = Scan(static_cast<size_t>(from), last);
    if (at == kNoCandidate) return std::nullopt;
    return Range{static_cast<Position>(at), static_cast<Position>(at + m)};
  }

  // The first place in [p, last] where the needle may match as a whole word, or kNoCandidate.
  // Past the first tens of thousands of places the search goes only through blocks whose summary
  // admits the needle: a needle found soon costs no summary, and one that is nowhere costs a
  // test per block instead of a sweep of the story.
  size_t Scan(size_t p, size_t last) const {
    if (!may_skip_) return Sweep(p, last);
    detail::WordStartIndex& blocks = story_.Index().WordStarts();
    const size_t reach = blocks.PlainReach();
    if (last - p < reach) return Sweep(p, last);
    if (const size_t at = Sweep(p, p + reach - 1); at != kNoCandidate) return at;
    if (!probe_) probe_ = detail::ProbeFor(needle_, fold_ != nullptr);
    if (!probe_->usable) return Sweep(p + reach, last);
    for (p += reach; p <= last;) {
      const auto stretch = blocks.NextPossible(original_, p, last, *probe_);
      if (!stretch) return kNoCandidate;
      if (const size_t at = Sweep(stretch->first, stretch->second); at != kNoCandidate) return at;
      p = stretch->second + 1;
    }
    return kNoCandidate;
  }

  // The first place in [p, last] where the needle matches, or kNoCandidate (`last` leaves
  // room for the needle, so every anchor the kernel reads lies in the stream): the places
  // whose needle lies before the stream's gap, those whose needle crosses it, those after it.
  size_t Sweep(size_t p, size_t last) const {
    if (!anchored_) {
      for (; p <= last; ++p) {
        if (LiteralAt(p)) return p;
      }
      return kNoCandidate;
    }
    const size_t gap = original_.gap;
    const size_t m = needle_.size();
    if (p + m <= gap) {
      const size_t before_last = std::min(last, gap - m);
      if (const size_t at = SweepPiece(original_.before, p, before_last); at != kNoCandidate) return at;
      p = before_last + 1;
    }
    for (; p <= last && p < gap; ++p) {
      if (LiteralAt(p)) return p;
    }
    return p <= last ? SweepPiece(original_.after, p, last) : kNoCandidate;
  }

  // Sweep over places whose needle lies in the piece at `units`.
  size_t SweepPiece(const char16_t* units, size_t p, size_t last) const {
    for (; p <= last; ++p) {
      p = detail::NextCandidate(kernel_, units, p, last, first_, second_);
      if (p == kNoCandidate || LiteralAt(p)) return p;
    }
    return kNoCandidate;
  }

  std::optional<Range> NextPattern(Position from, Position hi) const {
    for (Position p = from; p < hi; ++p) {
      Position e = MatchAt(p, 0);
      if (e >= 0) return Range{p, e};
    }
    return std::nullopt;
  }

  // Where a match of elements_[k..] starting at `at` ends, or -1. ^w is greedy and gives
  // back what the rest of the pattern needs.
  Position MatchAt(Position at, size_t k) const {
    if (k == elements_.size()) return at;
    const Position end = static_cast<Position>(original_.size());
    if (at >= end) return -1;
    const FindPattern::Element& e = elements_[k];
    if (e.kind == Kind::kWhiteSpace) {
      Position run = at;
      while (run < end && IsWhiteSpace(UnitAt(run))) ++run;
      for (Position stop = run; stop > at; --stop) {
        Position r = MatchAt(stop, k + 1);
        if (r >= 0) return r;
      }
      return -1;
    }
    if (!Matches(e, at)) return -1;
    return MatchAt(at + 1, k + 1);
  }

  bool Matches(const FindPattern::Element& e, Position at) const {
    const char16_t c = UnitAt(at);
    switch (e.kind) {
      case Kind::kCharacter: return c == e.character;
      // Any character within the text: never a structural mark of the story.
      case Kind::kAnyCharacter: return c != u'\r' && c != u'\a' && story_.KindAt(at) != MarkKind::kSectionMark;
      case Kind::kAnyDigit: return u_isdigit(CodePointAt(original_, at));
      case Kind::kAnyLetter: return u_isalpha(CodePointAt(original_, at));
      case Kind::kWhiteSpace: return IsWhiteSpace(c);
      case Kind::kSectionBreak: return story_.KindAt(at) == MarkKind::kSectionMark;
      case Kind::kFootnoteMark: return story_.KindAt(at) == MarkKind::kFootnoteMark;
      case Kind::kEndnoteMark: return story_.KindAt(at) == MarkKind::kEndnoteMark;
      case Kind::kGraphic: return story_.KindAt(at) == MarkKind::kGraphic;
      case Kind::kField: return false;
    }
    return false;
  }

  bool WholeWord(Range m) const {
    if (m.start > 0 && IsWordCharacter(CodePointBefore(original_, m.start))) return false;
    if (static_cast<size_t>(m.end) < original_.size() && IsWordCharacter(CodePointAt(original_, m.end))) {
      return false;
    }
    return true;
  }

  const Story& story_;
  const detail::StreamPieces original_;  // the stream
  const char16_t* fold_;                 // null with MatchCase
  bool whole_word_;
  std::vector<FindPattern::Element> elements_;
  bool literal_ = false;
  std::u16string needle_;
  bool anchored_ = false;
  bool impossible_ = false;
  detail::ScanKernel kernel_ = detail::FastestScanKernel();
  ScanAnchor first_;
  ScanAnchor second_;
  bool may_skip_ = false;                                // a whole-word literal search
  mutable std::optional<detail::WordStartProbe> probe_;  // made when the search first asks the blocks
};

// The first match starting in [lo, hi), ending by `limit`, other than `excluded`.
std::optional<Range> First(const Matcher& m, Position lo, Position hi, Position limit,
                           std::optional<Range> excluded = std::nullopt) {
  while (lo < hi) {
    std::optional<Range> r = m.Next(lo, hi);
    if (!r || r->start >= hi) return std::nullopt;
    if (r->end <= limit && r != excluded) return r;
    lo = r->start + 1;
  }
  return std::nullopt;
}

// The last match starting in [lo, hi) whose end lies in (end_min, end_max], other than
// `excluded`.
std::optional<Range> Last(const Matcher& m, Position lo, Position hi, Position end_min, Position end_max,
                          std::optional<Range> excluded = std::nullopt) {
  std::optional<Range> found;
  while (lo < hi) {
    std::optional<Range> r = m.Next(lo, hi);
    if (!r || r->start >= hi) break;
    if (r->end > end_min && r->end <= end_max && r != excluded) found = r;
    lo = r->start + 1;
  }
  return found;
}

}  // namespace

BlockSkipping CurrentBlockSkipping() { return block_skipping; }
void SetBlockSkipping(BlockSkipping skipping) { block_skipping = skipping; }

bool IsWordCharacter(char32_t c) {
  if (c == U'_') return true;
  if (u_isalnum(static_cast<UChar32>(c))) return true;
  // A combining accent belongs to the letter it follows.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

FindPattern FindPattern::Parse(std::u16string_view find_text) {
  FindPattern pattern;
  for (size_t i = 0; i < find_text.size(); ++i) {
    if (find_text[i] != u'^') {
      pattern.elements_.push_back({Kind::kCharacter, find_text[i]});
      continue;
    }
    detail::CaretCode code = detail::ReadCaretCode(find_text, i);
    switch (code.kind) {
      case detail::CaretCode::kCharacter: pattern.elements_.push_back({Kind::kCharacter, code.character}); break;
      case detail::CaretCode::kAnyCharacter: pattern.elements_.push_back({Kind::kAnyCharacter, 0}); break;
      case detail::CaretCode::kAnyDigit: pattern.elements_.push_back({Kind::kAnyDigit, 0}); break;
      case detail::CaretCode::kAnyLetter: pattern.elements_.push_back({Kind::kAnyLetter, 0}); break;
      case detail::CaretCode::kWhiteSpace: pattern.elements_.push_back({Kind::kWhiteSpace, 0}); break;
      case detail::CaretCode::kSectionBreak: pattern.elements_.push_back({Kind::kSectionBreak, 0}); break;
      case detail::CaretCode::kFootnoteMark: pattern.elements_.push_back({Kind::kFootnoteMark, 0}); break;
      case detail::CaretCode::kEndnoteMark: pattern.elements_.push_back({Kind::kEndnoteMark, 0}); break;
      case detail::CaretCode::kGraphic: pattern.elements_.push_back({Kind::kGraphic, 0}); break;
      case detail::CaretCode::kField: pattern.elements_.push_back({Kind::kField, 0}); break;
      case detail::CaretCode::kMatchedText:
      case detail::CaretCode::kClipboard:
      case detail::CaretCode::kInvalid: throw errors::InvalidFindSpecialCharacter(code.source);
    }
    i += code.length;
  }
  return pattern;
}

bool FindPattern::Literal() const {
  for (const Element& e : elements_) {
    if (e.kind != Kind::kCharacter) return false;
  }
  return true;
}

std::optional<Range> Find(const Story& story, Range from, const FindPattern& pattern, const FindOptions& options) {
  if (pattern.Empty()) return std::nullopt;
  const Matcher m(story, pattern, options);
  const Position end = story.End();
  const Range sel = story.Clamp(from);
  const bool wrap = options.wrap == FindWrap::kContinue;

  if (options.forward) {
    if (sel.Collapsed()) {
      if (auto r = First(m, sel.start, end, end)) return r;
      return wrap ? First(m, 0, sel.start, end) : std::nullopt;
    }
    if (auto r = First(m, sel.start, sel.end, sel.end, sel)) return r;
    const bool equal = First(m, sel.start, sel.start + 1, sel.end) == sel;
    if (!equal && !wrap) return std::nullopt;
    if (auto r = First(m, sel.end, end, end)) return r;
    return wrap ? First(m, 0, sel.end, end) : std::nullopt;
  }

  if (sel.Collapsed()) {
    if (auto r = Last(m, 0, sel.start, -1, sel.start)) return r;
    return wrap ? Last(m, 0, end, sel.start, end) : std::nullopt;
  }
  if (auto r = Last(m, sel.start, sel.end, -1, sel.end, sel)) return r;
  const bool equal = First(m, sel.start, sel.start + 1, sel.end) == sel;
  if (!equal && !wrap) return std::nullopt;
  if (auto r = Last(m, 0, sel.start, -1, sel.start)) return r;
  return wrap ? Last(m, 0, end, sel.start, end) : std::nullopt;
}

}  // namespace word::story
