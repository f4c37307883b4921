#include "platform/word/story/case_fold.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace word::story::detail {
namespace {

struct FoldTable {
  char16_t fold[0x10000];
  // (folded, unit) for every unit that folding changes, by folded form.
  std::vector<std::pair<char16_t, char16_t>> changed;

  FoldTable() {
    for (UChar32 c = 0; c < 0x10000; ++c) {
      if (U_IS_SURROGATE(c)) {
        fold[c] = static_cast<char16_t>(c);
        continue;
      }
      const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
      fold[c] = U_IS_BMP(f) ? static_cast<char16_t>(f) : static_cast<char16_t>(c);
      if (fold[c] != c) changed.emplace_back(fold[c], static_cast<char16_t>(c));
    }
    std::sort(changed.begin(), changed.end());
  }
};

const FoldTable& Table() {
  static const FoldTable table;
  return table;
}

}  // namespace

const char16_t* BmpFoldTable() { return Table().fold; }

size_t UnitsFoldingTo(char16_t folded, char16_t* out, size_t capacity) {
  const FoldTable& t = Table();
  size_t count = 0;
  auto add = [&](char16_t unit) {
    if (count < capacity) out[count] = unit;
    ++count;
  };
  if (!U16_IS_SURROGATE(folded) && t.fold[folded] == folded) add(folded);
  auto it = std::lower_bound(t.changed.begin(), t.changed.end(), std::pair<char16_t, char16_t>(folded, 0));
  for (; it != t.changed.end() && it->first == folded; ++it) add(it->second);
  return count;
}

char16_t FoldedSurrogateAt(std::u16string_view text, size_t at) {
  const char16_t c = text[at];
  if (U16_IS_LEAD(c) && at + 1 < text.size() && U16_IS_TRAIL(text[at + 1])) {
    const UChar32 f = u_foldCase(U16_GET_SUPPLEMENTARY(c, text[at + 1]), U_FOLD_CASE_DEFAULT);
    return U_IS_SUPPLEMENTARY(f) ? U16_LEAD(f) : c;
  }
  if (U16_IS_TRAIL(c) && at > 0 && U16_IS_LEAD(text[at - 1])) {
    const UChar32 f = u_foldCase(U16_GET_SUPPLEMENTARY(text[at - 1], c), U_FOLD_CASE_DEFAULT);
    return U_IS_SUPPLEMENTARY(f) ? U16_TRAIL(f) : c;
  }
  return c;  // a lone half folds to itself
}

void AppendFolded(std::u16string& out, std::u16string_view text) {
  const size_t n = text.size();
  const size_t base = out.size();
  out.resize(base + n);
  char16_t* dst = out.data() + base;
  const char16_t* src = text.data();
  // The loop runs over whole books: one table look-up per unit, ICU only for surrogate pairs.
  const char16_t* fold = BmpFoldTable();
  for (size_t i = 0; i < n; ++i) {
    const char16_t unit = src[i];
    if (U16_IS_LEAD(unit) && i + 1 < n && U16_IS_TRAIL(src[i + 1])) {
      const UChar32 f = u_foldCase(U16_GET_SUPPLEMENTARY(unit, src[i + 1]), U_FOLD_CASE_DEFAULT);
      // A folded form of another length would shift every later position: keep the original.
      dst[i] = U_IS_SUPPLEMENTARY(f) ? U16_LEAD(f) : unit;
      dst[i + 1] = U_IS_SUPPLEMENTARY(f) ? U16_TRAIL(f) : src[i + 1];
      ++i;
    } else {
      dst[i] = fold[unit];
    }
  }
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out;
  AppendFolded(out, text);
  return out;
}

}  // namespace word::story::detail
