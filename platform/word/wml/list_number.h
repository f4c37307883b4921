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

// A level's number as its label shows it, for any value a counter holds: as
// FormatListNumber from 1 on; below 1 (a list that starts at 0) in digits
// for the decimal formats and as nothing for letters and Roman numerals,
// which have no zero; nothing for a bullet. The window's list labels and the
// contents update's numbers both write their numbers so.
std::u16string FormatListLabelNumber(int value, std::string_view format);

}  // namespace word::wml
