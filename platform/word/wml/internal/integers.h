#pragma once
// Integers read from a document, range-checked before any arithmetic or conversion: a
// hostile value (a margin of -2147483648, a size of 1e300, "nan") becomes a number inside
// the range its reader asks for, or nothing, never an overflow or an undefined conversion.
#include <climits>
#include <optional>
#include <string_view>

namespace word::wml {

struct IntRange {
  int low;
  int high;
};
// Lengths (twips, half-points, eighths of a point): far beyond any page, with room for sums
// and differences of several of them in an int.
inline constexpr IntRange kMeasureRange{-(1 << 24), 1 << 24};
// Numbers and ids kept as an int: the whole range but INT_MIN, whose negation overflows.
inline constexpr IntRange kIdRange{-INT_MAX, INT_MAX};

// The integer `text` states (decimal, an optional minus sign, an optional fraction and
// exponent; some writers emit "567.0"), toward zero, clamped into `range` while it is still
// a double; nothing when `text` is no number.
std::optional<int> ReadInteger(std::string_view text, IntRange range = kMeasureRange);
// A double already read, toward zero and clamped into `range`; nothing for a NaN.
std::optional<int> ToInteger(double value, IntRange range = kMeasureRange);

}  // namespace word::wml
