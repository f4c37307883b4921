#pragma once
// Placeholders and answers compared with case set aside, as the program's search compares
// them: the Cyrillic and Latin capitals they can hold made small, by hand, so that a check
// does not rest on the engine's own case folding.
#include <string>
#include <string_view>

namespace dolmet::testing {

inline std::u16string FoldCapitals(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (char16_t c : text) {
    if ((c >= u'А' && c <= u'Я') || (c >= u'A' && c <= u'Z'))
      c = static_cast<char16_t>(c + 32);
    else if (c == u'Ё')
      c = u'ё';
    folded += c;
  }
  return folded;
}

}  // namespace dolmet::testing
