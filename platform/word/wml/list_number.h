#pragma once
// A list number written in a level's w:numFmt ("upperRoman", "russianLower", …), as Word
// writes it. Shared by the document window's list labels and the contents update's.
#include <string>
#include <string_view>

namespace word::wml {

// Word's list values run from 0 to 32767; Roman numerals stop growing there and a letter
// repeats at most 31 times, so a label stays short whatever the number.
inline constexpr int kHighestListNumber = 32767;
inline constexpr int kLongestLetterNumber = 31;

// `value` of 1 or more in `format`: Roman numerals, Latin or Russian letters (a … z, then
// aa … zz), decimal with a leading zero below 10, nothing for "none"; any other format is
// decimal. Values below 1 are each caller's rule.
std::u16string FormatListNumber(int value, std::string_view format);

}  // namespace word::wml
