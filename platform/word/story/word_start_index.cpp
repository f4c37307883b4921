#include "platform/word/story/internal/word_start_index.h"

#include <algorithm>
#include <cassert>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DOLMET_SUMMARY_AVX2 1
#endif

#include <unicode/utf16.h>

#include "platform/word/story/case_fold.h"

namespace word::story::detail {
namespace {

void SetBit(uint64_t* bits, uint16_t bit) { bits[bit >> 6] |= uint64_t{1} << (bit & 63); }
bool TestBit(const uint64_t* bits, uint16_t bit) { return (bits[bit >> 6] >> (bit & 63) & 1) != 0; }

// The record for the word beginning at w; its three units lie in the stream.
__attribute__((always_inline)) inline void RecordAt(const char16_t* t, size_t w, const char16_t* fold, uint64_t* bits) {
  SetBit(bits, TrigramBit(fold[t[w]], fold[t[w + 1]], fold[t[w + 2]]));
}

// The same when they may run past the stream's end, where nothing is recorded.
void Record(const char16_t* t, size_t n, size_t w, const char16_t* fold, uint64_t* bits) {
  if (w + 3 <= n) RecordAt(t, w, fold, bits);
}

void SummarisePlain(const char16_t* t, size_t n, size_t w, size_t end, const char16_t* fold, uint64_t* bits) {
  for (; w < end; ++w) {
    if (w == 0 || StartsWordAfter(t[w - 1])) Record(t, n, w, fold, bits);
  }
}

// The vector kernels find the places after a boundary unit 8 or 16 at a time; the records
// themselves are a table look-up each, one place in about seven in running text.
#if defined(__SSE2__)
__m128i InRange128(__m128i x, uint16_t low, uint16_t length) {
  const __m128i shifted = _mm_sub_epi16(x, _mm_set1_epi16(static_cast<short>(low)));
  const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
  return _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(length ^ 0x8000)), _mm_xor_si128(shifted, bias));
}

void SummariseSse2(const char16_t* t, size_t n, size_t w, size_t end, const char16_t* fold, uint64_t* bits) {
  if (w == 0 && w < end) Record(t, n, w++, fold, bits);
  const __m128i case_bit = _mm_set1_epi16(0x20);
  for (; w + 8 <= end; w += 8) {
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + w - 1));
    const __m128i letter =
        _mm_or_si128(InRange128(_mm_or_si128(before, case_bit), u'a', 26), InRange128(before, 0x400, 0x60));
    auto starts = static_cast<unsigned>(~_mm_movemask_epi8(letter)) & 0xFFFF;
    while (starts != 0) {
      const auto lane = static_cast<size_t>(__builtin_ctz(starts)) / 2;
      Record(t, n, w + lane, fold, bits);
      starts &= ~(3u << (2 * lane));
    }
  }
  SummarisePlain(t, n, w, end, fold, bits);
}
#endif

#if defined(DOLMET_SUMMARY_AVX2)
__attribute__((target("avx2"))) inline __m256i InRange256(__m256i x, uint16_t low, uint16_t length) {
  const __m256i shifted = _mm256_sub_epi16(x, _mm256_set1_epi16(static_cast<short>(low)));
  const __m256i bias = _mm256_set1_epi16(static_cast<short>(0x8000));
  return _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<short>(length ^ 0x8000)), _mm256_xor_si256(shifted, bias));
}

__attribute__((target("avx2"))) void SummariseAvx2(const char16_t* t, size_t n, size_t w, size_t end,
                                                   const char16_t* fold, uint64_t* bits) {
  if (w == 0 && w < end) Record(t, n, w++, fold, bits);
  const __m256i case_bit = _mm256_set1_epi16(0x20);
  // Each place reads up to three units past the block, which the stream must hold.
  for (; w + 16 <= end && w + 19 <= n; w += 16) {
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + w - 1));
    const __m256i letter =
        _mm256_or_si256(InRange256(_mm256_or_si256(before, case_bit), u'a', 26), InRange256(before, 0x400, 0x60));
    auto starts = ~static_cast<uint32_t>(_mm256_movemask_epi8(letter));
    while (starts != 0) {
      const auto lane = static_cast<size_t>(__builtin_ctz(starts)) / 2;
      RecordAt(t, w + lane, fold, bits);
      starts &= starts - 1;
      starts &= starts - 1;
    }
  }
  SummarisePlain(t, n, w, end, fold, bits);
}
#endif

}  // namespace

bool StartsWordAfter(char16_t c) {
  const bool latin_letter = static_cast<char16_t>((c | 0x20) - u'a') < 26;
  const bool cyrillic_letter = static_cast<char16_t>(c - 0x400) < 0x60;
  return !latin_letter && !cyrillic_letter;
}

uint16_t TrigramBit(char16_t a, char16_t b, char16_t c) {
  // Odd multipliers carry the low bits, where letters of one script differ, into the top 12.
  const auto mixed = static_cast<uint16_t>((a * 0x9E37u) ^ (b * 0x85EBu) ^ (c * 0xC2B3u));
  static_assert(kSummaryBits == 1u << 12);
  return static_cast<uint16_t>(mixed >> 4);
}

void SummariseWordStarts(ScanKernel kernel, const char16_t* t, size_t n, size_t begin, size_t end, uint64_t* bits) {
  end = std::min(end, n);
  if (begin >= end) return;
  const char16_t* fold = BmpFoldTable();
  switch (kernel) {
#if defined(DOLMET_SUMMARY_AVX2)
    case ScanKernel::kAvx2: SummariseAvx2(t, n, begin, end, fold, bits); return;
#endif
#if defined(__SSE2__)
    case ScanKernel::kSse2: SummariseSse2(t, n, begin, end, fold, bits); return;
#endif
    default: SummarisePlain(t, n, begin, end, fold, bits); return;
  }
}

WordStartProbe ProbeFor(std::u16string_view needle, bool folded) {
  WordStartProbe probe;
  const size_t m = needle.size();
  if (m < 3) return probe;
  const char16_t* fold = BmpFoldTable();
  // As the story's units are folded where the needle's match them. A surrogate half folds
  // with its neighbour, so the units a story records for it need not be the needle's: three
  // units with one among them ask nothing.
  const auto asks = [&](size_t k) {
    return !U16_IS_SURROGATE(needle[k]) && !U16_IS_SURROGATE(needle[k + 1]) && !U16_IS_SURROGATE(needle[k + 2]);
  };
  const auto unit = [&](size_t k) { return folded ? needle[k] : fold[needle[k]]; };
  const auto bit = [&](size_t k) { return TrigramBit(unit(k), unit(k + 1), unit(k + 2)); };
  if (!asks(0)) return probe;
  probe.usable = true;
  probe.first = bit(0);
  // A place of the needle begins a word in every story that matches when the unit before it
  // is a boundary: a unit that folds to a boundary is one itself, as the letters of the
  // summary's ranges fold into them. A few are enough to turn nearly every block away; each
  // costs a test per block.
  constexpr size_t kMostInner = 6;
  for (size_t k = 1; k + 3 <= m && probe.inner.size() < kMostInner; ++k) {
    if (StartsWordAfter(needle[k - 1]) && asks(k)) probe.inner.emplace_back(k, bit(k));
  }
  return probe;
}

struct WordStartIndex::Block {
  size_t start = 0;
  size_t length = 0;
  std::unique_ptr<uint64_t[]> bits;  // null until a search asks
};

WordStartIndex::WordStartIndex() : kernel_(FastestScanKernel()) {}
WordStartIndex::WordStartIndex(WordStartIndex&&) noexcept = default;
WordStartIndex& WordStartIndex::operator=(WordStartIndex&&) noexcept = default;
WordStartIndex::~WordStartIndex() = default;

void WordStartIndex::Forget() { blocks_.clear(); }

void WordStartIndex::SetBlockUnits(size_t units) {
  blocks_.clear();
  block_units_ = std::max<size_t>(units, 1);
}

size_t WordStartIndex::BlockAt(size_t position) const {
  auto it =
      std::upper_bound(blocks_.begin(), blocks_.end(), position, [](size_t p, const Block& b) { return p < b.start; });
  return static_cast<size_t>(it - blocks_.begin()) - 1;
}

void WordStartIndex::Spliced(size_t at, size_t removed, size_t inserted) {
  if (blocks_.empty()) return;
  const size_t old_end = blocks_.back().start + blocks_.back().length;
  // A record at w reads units w - 1 to w + 2: those of the blocks from two units before the
  // edit to one after it change.
  const size_t first = BlockAt(at >= 2 ? at - 2 : 0);
  const size_t last = BlockAt(std::min(at + removed, old_end - 1));
  const size_t start = blocks_[first].start;
  size_t length = blocks_[last].start + blocks_[last].length - start + inserted - removed;
  size_t erase_end = last + 1;
  // A block shrunk far below its size joins the next one.
  while (length < block_units_ / 4 && erase_end < blocks_.size()) length += blocks_[erase_end++].length;
  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(removed);
  for (size_t b = erase_end; b < blocks_.size(); ++b) blocks_[b].start += delta;
  // Grown blocks are cut back to the usual size, the last piece taking what is left.
  std::vector<Block> pieces;
  for (size_t piece = start; piece < start + length;) {
    const size_t rest = start + length - piece;
    const size_t size = rest >= 2 * block_units_ ? block_units_ : rest;
    pieces.push_back(Block{piece, size, nullptr});
    piece += size;
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                blocks_.begin() + static_cast<std::ptrdiff_t>(erase_end));
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
}

bool WordStartIndex::Has(const StreamPieces& text, size_t block, uint16_t bit) {
  Block& b = blocks_[block];
  if (!b.bits) {
    b.bits = std::make_unique<uint64_t[]>(kSummaryWords);
    // The records read a unit before the block and two after it: from one piece of the
    // stream, or from a copy of the block where it crosses the gap.
    const size_t end = b.start + b.length;
    const size_t low = b.start > 0 ? b.start - 1 : 0;
    const size_t high = std::min(end + 2, text.size());
    if (high <= text.gap) {
      SummariseWordStarts(kernel_, text.before, high, b.start, end, b.bits.get());
    } else if (low >= text.gap) {
      SummariseWordStarts(kernel_, text.after, text.size(), b.start, end, b.bits.get());
    } else {
      std::u16string units(high - low, u'\0');
      for (size_t i = low; i < high; ++i) units[i - low] = text[i];
      SummariseWordStarts(kernel_, units.data(), units.size(), b.start - low, end - low, b.bits.get());
    }
  }
  return TestBit(b.bits.get(), bit);
}

bool WordStartIndex::Admits(const StreamPieces& text, size_t block, const WordStartProbe& probe) {
  if (!Has(text, block, probe.first)) return false;
  const size_t end = blocks_[block].start + blocks_[block].length;
  for (const auto& [offset, bit] : probe.inner) {
    // A match starting in this block has that place here or in a block soon after.
    bool found = false;
    for (size_t b = block; !found && b < blocks_.size() && blocks_[b].start < end + offset; ++b) {
      found = Has(text, b, bit);
    }
    if (!found) return false;
  }
  return true;
}

std::optional<std::pair<size_t, size_t>> WordStartIndex::NextPossible(const StreamPieces& text, size_t from,
                                                                      size_t last, const WordStartProbe& probe) {
  if (from > last || from >= text.size()) return std::nullopt;
  if (!probe.usable) return std::pair{from, last};  // a probe that asks nothing admits every block
  if (blocks_.empty()) {
    const size_t n = text.size();
    for (size_t start = 0; start < n;) {
      const size_t size = n - start >= 2 * block_units_ ? block_units_ : n - start;
      blocks_.push_back(Block{start, size, nullptr});
      start += size;
    }
  }
  assert(blocks_.back().start + blocks_.back().length == text.size());
  size_t block = BlockAt(from);
  while (block < blocks_.size() && blocks_[block].start <= last && !Admits(text, block, probe)) ++block;
  if (block == blocks_.size() || blocks_[block].start > last) return std::nullopt;
  const size_t begin = std::max(from, blocks_[block].start);
  // Neighbours that admit it too make one stretch, swept in one go.
  size_t end = blocks_[block].start + blocks_[block].length;
  while (++block < blocks_.size() && blocks_[block].start <= last && Admits(text, block, probe)) {
    end = blocks_[block].start + blocks_[block].length;
  }
  return std::pair{begin, std::min(last, end - 1)};
}

size_t WordStartIndex::SummarisedBlocks() const {
  return static_cast<size_t>(
      std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.bits != nullptr; }));
}

}  // namespace word::story::detail
