#pragma once
// The character stream as it lies in memory: in two pieces, with a gap where the last edit
// was, so that an edit moves only the units between it and the edit before.
#include <cstddef>
#include <string_view>

namespace word::story::detail {

// Both pointers are indexed by stream position: `before` for positions below `gap`, `after`
// for the others.
struct StreamPieces {
  const char16_t* before = nullptr;
  const char16_t* after = nullptr;
  size_t gap = 0;
  size_t length = 0;

  // A stream in one piece.
  static StreamPieces Whole(std::u16string_view text) { return {text.data(), text.data(), text.size(), text.size()}; }

  char16_t operator[](size_t i) const { return i < gap ? before[i] : after[i]; }
  size_t size() const { return length; }
  // Where units [from, from + count) lie in one piece, or null when they cross the gap.
  const char16_t* Contiguous(size_t from, size_t count) const {
    if (from + count <= gap) return before;
    if (from >= gap) return after;
    return nullptr;
  }
  // The longer piece, for sampling the text.
  std::u16string_view Longer() const {
    return gap >= length - gap ? std::u16string_view(before, gap) : std::u16string_view(after + gap, length - gap);
  }
};

}  // namespace word::story::detail
