#pragma once
// Which folded three-unit beginnings of words each block of the character stream holds, so
// that a whole-word search skips every block that cannot hold its needle.
//
// A whole-word match at p has no word character before it, so the three folded units from p
// always begin a "word" here: the summary records, for every place w of a block that follows
// a unit of no letter range below (or starts the stream), a bit for the folded units at w, w + 1
// and w + 2. A block none of whose bits a needle asks for cannot hold a whole-word match; inside
// the needle, a unit that can only be such a boundary asks for the next three units too.
//
// Summaries are made the first time a search asks for a block, and an edit makes only the
// blocks it touched be summarised again: a search that ends early pays nothing, and each
// block is summarised once per version of its text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/word/story/internal/literal_scan.h"
#include "platform/word/story/internal/stream_pieces.h"

namespace word::story::detail {

// The bits of one block's summary.
inline constexpr size_t kSummaryBits = 4096;
inline constexpr size_t kSummaryWords = kSummaryBits / 64;
using SummaryBits = uint64_t[kSummaryWords];

// The unit after which the summary records a word's beginning: every unit outside the digits,
// the ASCII letters, the underscore and the basic Cyrillic letters. Every unit that is not a
// word character for whole-word matching is one (some word characters are too, which only
// records more).
bool StartsWordAfter(char16_t c);

// The bit for three units already folded.
uint16_t TrigramBit(char16_t a, char16_t b, char16_t c);

// Sets the bits of the word beginnings at places [begin, end) of `t` (n units); a beginning
// whose three units do not all lie in `t` records nothing. Every kernel sets the same bits.
void SummariseWordStarts(ScanKernel kernel, const char16_t* t, size_t n, size_t begin, size_t end, uint64_t* bits);

// What a needle asks of the blocks where its whole-word matches could start.
struct WordStartProbe {
  bool usable = false;  // three units or more, none of the first three a surrogate half
  uint16_t first = 0;   // the bit of its first three units, in the block where it starts
  // Places inside the needle that must begin a word too, and their bits: in the block where
  // the match starts or one of those after it.
  std::vector<std::pair<size_t, uint16_t>> inner;
};

// `needle` as the search compares it: folded unit by unit (`folded`, without MatchCase), or
// the units themselves, which must match exactly.
WordStartProbe ProbeFor(std::u16string_view needle, bool folded);

class WordStartIndex {
 public:
  // About this many units a block: a search sweeps a block whose summary admits its needle.
  static constexpr size_t kBlockUnits = 4096;

  WordStartIndex();
  WordStartIndex(WordStartIndex&&) noexcept;
  WordStartIndex& operator=(WordStartIndex&&) noexcept;
  ~WordStartIndex();

  // The stream was read afresh: every summary goes.
  void Forget();
  // Blocks of another size (small ones let the tests cross many boundaries in a short story).
  void SetBlockUnits(size_t units);
  // How far a search sweeps before it asks the blocks: a needle found within it costs no
  // summary, and a story shorter than it is never summarised. Eight blocks: on a story of ten
  // pages the summaries would cost more than the sweeps they spare.
  size_t PlainReach() const { return 8 * block_units_; }
  // Units [at, at + removed) of the stream became `inserted` other units.
  void Spliced(size_t at, size_t removed, size_t inserted);

  // The first stretch [first, last'] of places in [from, last] where a whole-word match of
  // `probe` may start, block by block; nothing when no block left admits it. `text` is the
  // whole stream, as the blocks last heard of it. Summarises the blocks it asks about.
  std::optional<std::pair<size_t, size_t>> NextPossible(const StreamPieces& text, size_t from, size_t last,
                                                        const WordStartProbe& probe);

  // How many blocks hold a summary (for the tests).
  size_t SummarisedBlocks() const;

 private:
  struct Block;
  size_t BlockAt(size_t position) const;
  bool Admits(const StreamPieces& text, size_t block, const WordStartProbe& probe);
  bool Has(const StreamPieces& text, size_t block, uint16_t bit);

  std::vector<Block> blocks_;
  size_t block_units_ = kBlockUnits;
  ScanKernel kernel_;
};

}  // namespace word::story::detail
