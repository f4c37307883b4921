#pragma once
// A list number written in a level's w:numFmt ("upperRoman", "russianLower", …), as Word
// writes it: the one formatter of list numbers, for the document window and the contents update.
#include <string>
#include <string_view>

namespace word::wml {

// Word's list values run from 0 to 32767; Roman numerals stop growing there and a letter
// repeats at most 31 times, so a label stays short whatever the number.
inline constexpr int kHighestListNumber = 32767;
inline constexpr int kLongestLetterNumber = 31;

// `value` in `format`: Roman numerals, Latin or Russian letters (a … z, then aa … zz),
// decimal with a leading zero below 10, nothing for "none" and "bullet"; any other format is
// decimal. Zero, which no letter or numeral stands for, is empty in those and "0" in digits.
std::u16string FormatListNumber(int value, std::string_view format);

}  // namespace word::wml
