#include "platform/word/story/find.h"

#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/word/story/caret_codes.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/story/story.h"
#include "platform/word/story/story_errors.h"

namespace word::story {
namespace {

using Kind = FindPattern::Kind;

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x3000;
}

char32_t CodePointBefore(const std::u16string& text, Position at) {
  char16_t c = text[at - 1];
  if (U16_IS_TRAIL(c) && at >= 2 && U16_IS_LEAD(text[at - 2])) {
    return U16_GET_SUPPLEMENTARY(text[at - 2], c);
  }
  return c;
}

char32_t CodePointAt(const std::u16string& text, Position at) {
  char16_t c = text[at];
  if (U16_IS_LEAD(c) && static_cast<size_t>(at) + 1 < text.size() && U16_IS_TRAIL(text[at + 1])) {
    return U16_GET_SUPPLEMENTARY(c, text[at + 1]);
  }
  return c;
}

// One Execute's view of the story: the text it compares against and the pattern in the
// same case.
class Matcher {
 public:
  Matcher(const Story& story, const FindPattern& pattern, const FindOptions& options)
      : story_(story),
        original_(story.StreamText()),
        text_(options.match_case ? story.StreamText() : story.FoldedStreamText()),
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
    }
  }

  // The first match starting at or after `from`, whole-word rule applied.
  std::optional<Range> Next(Position from) const {
    const Position end = static_cast<Position>(text_.size());
    while (from < end) {
      std::optional<Range> m = literal_ ? NextLiteral(from) : NextPattern(from);
      if (!m) return std::nullopt;
      if (!whole_word_ || WholeWord(*m)) return m;
      from = m->start + 1;
    }
    return std::nullopt;
  }

 private:
  // Compares the needle's first and last units at eight places at once and checks the rest
  // only where both agree, so a scan runs at memory speed over a long story.
  std::optional<Range> NextLiteral(Position from) const {
    const size_t m = needle_.size();
    const size_t n = text_.size();
    if (m == 0 || n < m) return std::nullopt;
    const char16_t* t = text_.data();
    const char16_t* p = needle_.data();
    auto found = [&](size_t at) { return Range{static_cast<Position>(at), static_cast<Position>(at + m)}; };
    size_t i = static_cast<size_t>(from);
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(p[0]));
    const __m128i last = _mm_set1_epi16(static_cast<short>(p[m - 1]));
    for (; i + m - 1 + 8 <= n; i += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + m - 1));
      unsigned mask = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
      while (mask != 0) {
        const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
        const size_t at = i + bit / 2;
        if (m <= 2 || std::char_traits<char16_t>::compare(t + at + 1, p + 1, m - 2) == 0) return found(at);
        mask &= ~(3u << bit);
      }
    }
#endif
    for (; i + m <= n; ++i) {
      if (t[i] == p[0] && t[i + m - 1] == p[m - 1] &&
          std::char_traits<char16_t>::compare(t + i, p, m) == 0) {
        return found(i);
      }
    }
    return std::nullopt;
  }

  std::optional<Range> NextPattern(Position from) const {
    const Position end = static_cast<Position>(text_.size());
    for (Position p = from; p < end; ++p) {
      Position e = MatchAt(p, 0);
      if (e >= 0) return Range{p, e};
    }
    return std::nullopt;
  }

  // Where a match of elements_[k..] starting at `at` ends, or -1. ^w is greedy and gives
  // back what the rest of the pattern needs.
  Position MatchAt(Position at, size_t k) const {
    if (k == elements_.size()) return at;
    const Position end = static_cast<Position>(text_.size());
    if (at >= end) return -1;
    const FindPattern::Element& e = elements_[k];
    if (e.kind == Kind::kWhiteSpace) {
      Position run = at;
      while (run < end && IsWhiteSpace(text_[run])) ++run;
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
    const char16_t c = text_[at];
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
  const std::u16string& original_;
  const std::u16string& text_;
  bool whole_word_;
  std::vector<FindPattern::Element> elements_;
  bool literal_ = false;
  std::u16string needle_;
};

// The first match starting in [lo, hi), ending by `limit`, other than `excluded`.
std::optional<Range> First(const Matcher& m, Position lo, Position hi, Position limit,
                           std::optional<Range> excluded = std::nullopt) {
  while (lo < hi) {
    std::optional<Range> r = m.Next(lo);
    if (!r || r->start >= hi) return std::nullopt;
    if (r->end <= limit && r != excluded) return r;
    lo = r->start + 1;
  }
  return std::nullopt;
}

// The last match starting in [lo, hi) whose end lies in (end_min, end_max], other than
// `excluded`.
std::optional<Range> Last(const Matcher& m, Position lo, Position hi, Position end_min,
                          Position end_max, std::optional<Range> excluded = std::nullopt) {
  std::optional<Range> found;
  while (lo < hi) {
    std::optional<Range> r = m.Next(lo);
    if (!r || r->start >= hi) break;
    if (r->end > end_min && r->end <= end_max && r != excluded) found = r;
    lo = r->start + 1;
  }
  return found;
}

}  // namespace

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
      case detail::CaretCode::kCharacter:
        pattern.elements_.push_back({Kind::kCharacter, code.character});
        break;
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
      case detail::CaretCode::kInvalid: {
        std::u16string source = code.source;
        if (source.empty()) source = std::u16string(u"^") + find_text[i + 1];
        throw errors::InvalidFindSpecialCharacter(source);
      }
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

std::optional<Range> Find(const Story& story, Range from, const FindPattern& pattern,
                          const FindOptions& options) {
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
