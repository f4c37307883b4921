#include "platform/word/wml/internal/integers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace word::wml {

std::optional<int> ToInteger(double value, IntRange range) {
  if (std::isnan(value)) return std::nullopt;
  // Compared as doubles: converting first would be undefined for anything out of int's range.
  if (value <= static_cast<double>(range.low)) return range.low;
  if (value >= static_cast<double>(range.high)) return range.high;
  return static_cast<int>(value);
}

std::optional<int> ReadInteger(std::string_view text, IntRange range) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end == text.data()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: which, the exponent's sign tells.
    const size_t exponent = text.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
    if (tiny) return ToInteger(0, range);
    return text.front() == '-' ? range.low : range.high;
  }
  if (error != std::errc()) return std::nullopt;
  return ToInteger(value, range);
}

}  // namespace word::wml
