#include "platform/word/story/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace word::story::detail {

void AppendFolded(std::u16string& out, std::u16string_view text) {
  out.reserve(out.size() + text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    char16_t unit = text[i];
    // ASCII and most of Cyrillic fold without ICU's lookup; the loop runs over whole books.
    if (unit < 0x80) {
      out.push_back(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit);
      ++i;
      continue;
    }
    if (U16_IS_LEAD(unit) && i + 1 < n && U16_IS_TRAIL(text[i + 1])) {
      UChar32 c = U16_GET_SUPPLEMENTARY(unit, text[i + 1]);
      UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
      if (U_IS_SUPPLEMENTARY(f)) {
        out.push_back(U16_LEAD(f));
        out.push_back(U16_TRAIL(f));
      } else {
        out.push_back(unit);
        out.push_back(text[i + 1]);
      }
      i += 2;
      continue;
    }
    UChar32 f = u_foldCase(unit, U_FOLD_CASE_DEFAULT);
    out.push_back(U_IS_BMP(f) ? static_cast<char16_t>(f) : unit);
    ++i;
  }
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out;
  AppendFolded(out, text);
  return out;
}

}  // namespace word::story::detail
