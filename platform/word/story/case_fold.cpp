#include "platform/word/story/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace word::story::detail {

void AppendFolded(std::u16string& out, std::u16string_view text) {
  const size_t n = text.size();
  const size_t base = out.size();
  out.resize(base + n);
  char16_t* dst = out.data() + base;
  const char16_t* src = text.data();
  for (size_t i = 0; i < n; ++i) {
    const char16_t unit = src[i];
    // ASCII and Cyrillic fold without ICU's lookup: the loop runs over whole books.
    if (unit < 0x80) {
      dst[i] = unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
    } else if (unit >= 0x400 && unit < 0x460) {
      // Ѐ-Џ fold to ѐ-џ, А-Я to а-я; the small letters stay.
      dst[i] = unit < 0x410 ? unit + 0x50 : unit < 0x430 ? unit + 0x20 : unit;
    } else if (U16_IS_LEAD(unit) && i + 1 < n && U16_IS_TRAIL(src[i + 1])) {
      const UChar32 f = u_foldCase(U16_GET_SUPPLEMENTARY(unit, src[i + 1]), U_FOLD_CASE_DEFAULT);
      // A folded form of another length would shift every later position: keep the original.
      dst[i] = U_IS_SUPPLEMENTARY(f) ? U16_LEAD(f) : unit;
      dst[i + 1] = U_IS_SUPPLEMENTARY(f) ? U16_TRAIL(f) : src[i + 1];
      ++i;
    } else {
      const UChar32 f = u_foldCase(unit, U_FOLD_CASE_DEFAULT);
      dst[i] = U_IS_BMP(f) ? static_cast<char16_t>(f) : unit;
    }
  }
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out;
  AppendFolded(out, text);
  return out;
}

}  // namespace word::story::detail
