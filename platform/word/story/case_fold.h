#pragma once
// Case folding that keeps every position: the folded text has the same UTF-16 length, so a
// match found in it is a match at the same positions of the original.
#include <cstddef>
#include <string>
#include <string_view>

namespace word::story::detail {

// Simple (one-to-one) Unicode case folding with ICU; a character whose folded form would
// need a different number of UTF-16 units is left as it is.
std::u16string FoldCase(std::u16string_view text);
void AppendFolded(std::u16string& out, std::u16string_view text);

// ICU's simple folding of every BMP unit, surrogates mapped to themselves (65,536 entries,
// built on first use).
const char16_t* BmpFoldTable();

// The BMP units, surrogates excepted, that fold to `folded`: written to `out` when there are
// at most `capacity`; returns how many there are either way.
size_t UnitsFoldingTo(char16_t folded, char16_t* out, size_t capacity);

char16_t FoldedSurrogateAt(std::u16string_view text, size_t at);

// FoldCase(text)[at] without folding the rest: a search folds only what it compares.
inline char16_t FoldedUnitAt(std::u16string_view text, size_t at, const char16_t* table) {
  const char16_t c = text[at];
  if ((c & 0xF800) != 0xD800) return table[c];
  return FoldedSurrogateAt(text, at);
}

}  // namespace word::story::detail
