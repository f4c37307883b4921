#include "platform/word/story/find.h"

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/word/story/caret_codes.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/story/story.h"
#include "platform/word/story/story_errors.h"
#include "platform/word/story/stream_index.h"

namespace word::story {
namespace {

using Kind = FindPattern::Kind;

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

// One needle position the literal scan compares at every place: the units that may stand
// there (more than one when case is folded: к and К, k, K and the Kelvin sign).
struct Anchor {
  static constexpr size_t kMaxUnits = 4;
  size_t offset = 0;
  size_t count = 0;
  char16_t units[kMaxUnits] = {};
};

constexpr size_t kNotFound = static_cast<size_t>(-1);

#if defined(__SSE2__)
template <int N>
__m128i EqualsAny128(__m128i x, const __m128i* units) {
  __m128i e = _mm_cmpeq_epi16(x, units[0]);
  for (int k = 1; k < N; ++k) e = _mm_or_si128(e, _mm_cmpeq_epi16(x, units[k]));
  return e;
}

// Tests the two anchors at eight places at once and calls `verify` only where both agree.
// Returns the first verified place in [p, last], or kNotFound; `p` is left where the vector
// loop stopped.
template <int N, typename Verify>
size_t ScanSse2(const char16_t* t, size_t n, size_t& p, size_t last, const Anchor& a, const Anchor& b, Verify& verify) {
  __m128i ua[N], ub[N];
  for (int k = 0; k < N; ++k) {
    ua[k] = _mm_set1_epi16(static_cast<short>(a.units[static_cast<size_t>(k) < a.count ? k : 0]));
    ub[k] = _mm_set1_epi16(static_cast<short>(b.units[static_cast<size_t>(k) < b.count ? k : 0]));
  }
  const size_t reach = std::max(a.offset, b.offset);
  // Both loads stay inside the story, and no place past `last` is tested.
  const size_t stop = std::min(last + 1, n - reach);
  for (; p + 8 <= stop; p += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + a.offset));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + b.offset));
    unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(EqualsAny128<N>(x, ua), EqualsAny128<N>(y, ub))));
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (verify(p + bit / 2)) return p + bit / 2;
      mask &= ~(3u << bit);
    }
  }
  return kNotFound;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define DOLMET_FIND_AVX2 1
template <int N>
__attribute__((target("avx2"))) inline __m256i EqualsAny256(__m256i x, const __m256i* units) {
  __m256i e = _mm256_cmpeq_epi16(x, units[0]);
  for (int k = 1; k < N; ++k) e = _mm256_or_si256(e, _mm256_cmpeq_epi16(x, units[k]));
  return e;
}

template <int N>
__attribute__((target("avx2"))) inline unsigned CandidatesAvx2(const char16_t* t, size_t p, const Anchor& a,
                                                               const Anchor& b, const __m256i* ua, const __m256i* ub) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + p + a.offset));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + p + b.offset));
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(EqualsAny256<N>(x, ua), EqualsAny256<N>(y, ub))));
}

// ScanSse2 at sixteen places at once, on processors that have AVX2. Each pass of the loop
// tests two blocks of sixteen before it looks at either answer: nearly every block holds no
// candidate, so one test of both answers per pass saves a branch for every second block.
template <int N, typename Verify>
__attribute__((target("avx2"))) size_t ScanAvx2(const char16_t* t, size_t n, size_t& p, size_t last, const Anchor& a,
                                                const Anchor& b, Verify& verify) {
  __m256i ua[N], ub[N];
  for (int k = 0; k < N; ++k) {
    ua[k] = _mm256_set1_epi16(static_cast<short>(a.units[static_cast<size_t>(k) < a.count ? k : 0]));
    ub[k] = _mm256_set1_epi16(static_cast<short>(b.units[static_cast<size_t>(k) < b.count ? k : 0]));
  }
  const size_t reach = std::max(a.offset, b.offset);
  const size_t stop = std::min(last + 1, n - reach);
  auto check = [&verify](unsigned mask, size_t at) {
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (verify(at + bit / 2)) return at + bit / 2;
      mask &= ~(3u << bit);
    }
    return kNotFound;
  };
  for (; p + 32 <= stop; p += 32) {
    const unsigned m0 = CandidatesAvx2<N>(t, p, a, b, ua, ub);
    const unsigned m1 = CandidatesAvx2<N>(t, p + 16, a, b, ua, ub);
    if ((m0 | m1) == 0) continue;
    if (const size_t at = check(m0, p); at != kNotFound) return at;
    if (const size_t at = check(m1, p + 16); at != kNotFound) return at;
  }
  for (; p + 16 <= stop; p += 16) {
    if (const size_t at = check(CandidatesAvx2<N>(t, p, a, b, ua, ub), p); at != kNotFound) return at;
  }
  return kNotFound;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// One Execute's view of the story. Without MatchCase the story is folded only where it is
// compared, so an edit never has to keep a folded copy of the whole story in step.
class Matcher {
 public:
  Matcher(const Story& story, const FindPattern& pattern, const FindOptions& options)
      : story_(story),
        original_(story.Index().View()),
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

  // detail::FoldedUnitAt over the stream's pieces.
  char16_t FoldedAt(size_t i) const {
    const char16_t c = original_[i];
    if (!U16_IS_SURROGATE(c)) return fold_[c];
    // A half folds with its neighbours; 0 stands for none, as it pairs with nothing.
    const char16_t around[3] = {i > 0 ? original_[i - 1] : u'\0', c,
                                i + 1 < original_.size() ? original_[i + 1] : u'\0'};
    return detail::FoldedSurrogateAt(std::u16string_view(around, 3), 1);
  }

  // The scan tests two needle positions at every place and compares the rest only where
  // both agree. The positions taken are those whose units are rarest in a sample of the
  // story, so a long placeholder is anchored on its underscores rather than its vowels.
  void ChooseAnchors() {
    const size_t m = needle_.size();
    std::vector<Anchor> usable;
    for (size_t k = 0; k < m; ++k) {
      Anchor a;
      a.offset = k;
      const char16_t c = needle_[k];
      if (!fold_) {
        a.units[0] = c;
        a.count = 1;
      } else if (U16_IS_SURROGATE(c)) {
        continue;  // a folded half depends on its neighbour; compared in full only
      } else {
        a.count = detail::UnitsFoldingTo(c, a.units, Anchor::kMaxUnits);
        if (a.count == 0) {
          impossible_ = true;  // no unit of any story folds to it
          return;
        }
        if (a.count > Anchor::kMaxUnits) continue;
      }
      usable.push_back(a);
    }
    if (usable.empty()) return;

    // Units counted by their low byte: a collision only makes a rare unit look commoner.
    uint32_t counts[256] = {};
    const size_t n = original_.size();
    constexpr size_t kChunk = 128;
    for (size_t part = 0; part < 4; ++part) {
      const size_t begin = n > kChunk ? (n - kChunk) / 4 * part : 0;
      for (size_t i = begin; i < std::min(n, begin + kChunk); ++i) ++counts[original_[i] & 0xFF];
    }
    auto score = [&](const Anchor& a) {
      uint64_t s = 0;
      for (size_t k = 0; k < a.count; ++k) s += counts[a.units[k] & 0xFF];
      return s;
    };
    size_t best = 0, second = usable.size() > 1 ? 1 : 0;
    std::vector<uint64_t> scores(usable.size());
    for (size_t k = 0; k < usable.size(); ++k) scores[k] = score(usable[k]);
    if (scores[second] < scores[best]) std::swap(best, second);
    for (size_t k = 2; k < usable.size(); ++k) {
      if (scores[k] < scores[best]) {
        second = best;
        best = k;
      } else if (scores[k] < scores[second]) {
        second = k;
      }
    }
    first_ = usable[best];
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
    if (at + m <= original_.gap || at >= original_.gap) {
      const char16_t* t = at < original_.gap ? original_.before : original_.after;
      return std::char_traits<char16_t>::compare(t + at, needle_.data(), m) == 0;
    }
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
    size_t p = static_cast<size_t>(from);
    if (p > last) return std::nullopt;
    auto found = [&](size_t at) { return Range{static_cast<Position>(at), static_cast<Position>(at + m)}; };
    // The places before the gap, then those after it; the vector loops keep their loads
    // within one piece, and the places they leave are compared one by one.
    const size_t gap = original_.gap;
    if (p < gap) {
      const size_t at = Scan(original_.before, gap, p, std::min(last, gap - 1));
      if (at != kNotFound) return found(at);
      p = gap;
    }
    if (p <= last) {
      const size_t at = Scan(original_.after, n, p, last);
      if (at != kNotFound) return found(at);
    }
    return std::nullopt;
  }

  // The first place in [p, last] where the needle matches, or kNotFound; `t` holds the
  // stream's units up to `n` (loads stay below it).
  size_t Scan(const char16_t* t, size_t n, size_t p, size_t last) const {
    auto verify = [this](size_t at) { return LiteralAt(at); };
    if (anchored_) {
      size_t at = kNotFound;
      const size_t reach = std::max(first_.offset, second_.offset);
      const size_t width = std::max(first_.count, second_.count);
      if (n > reach) {
#if defined(DOLMET_FIND_AVX2)
        if (HasAvx2()) {
          at = width == 1   ? ScanAvx2<1>(t, n, p, last, first_, second_, verify)
               : width == 2 ? ScanAvx2<2>(t, n, p, last, first_, second_, verify)
                            : ScanAvx2<4>(t, n, p, last, first_, second_, verify);
          if (at != kNotFound) return at;
        }
#endif
#if defined(__SSE2__)
        at = width == 1   ? ScanSse2<1>(t, n, p, last, first_, second_, verify)
             : width == 2 ? ScanSse2<2>(t, n, p, last, first_, second_, verify)
                          : ScanSse2<4>(t, n, p, last, first_, second_, verify);
        if (at != kNotFound) return at;
#endif
      }
    }
    for (; p <= last; ++p) {
      if (verify(p)) return p;
    }
    return kNotFound;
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
  const detail::StreamIndex::Pieces original_;  // the stream as it lies, gap and all
  const char16_t* fold_;                        // null with MatchCase
  bool whole_word_;
  std::vector<FindPattern::Element> elements_;
  bool literal_ = false;
  std::u16string needle_;
  bool anchored_ = false;
  bool impossible_ = false;
  Anchor first_;
  Anchor second_;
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
