#pragma once
// Case folding that keeps every position: the folded text has the same UTF-16 length, so a
// match found in it is a match at the same positions of the original.
#include <string>
#include <string_view>

namespace word::story::detail {

// Simple (one-to-one) Unicode case folding with ICU; a character whose folded form would
// need a different number of UTF-16 units is left as it is.
std::u16string FoldCase(std::u16string_view text);
void AppendFolded(std::u16string& out, std::u16string_view text);

}  // namespace word::story::detail
