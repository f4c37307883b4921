#include "platform/word/wml/list_number.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/utf16.h"

namespace word::wml {
namespace {

std::u16string Roman(int value) {
  static const std::pair<int, const char16_t*> kDigits[] = {
      {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
      {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"}};
  std::u16string text;
  for (const auto& [amount, digits] : kDigits) {
    while (value >= amount) {
      text += digits;
      value -= amount;
    }
  }
  return text;
}

std::u16string Letters(int value, std::u16string_view alphabet) {
  const int n = static_cast<int>(alphabet.size());
  const int repeat = std::min((value - 1) / n + 1, kLongestLetterNumber);
  return std::u16string(static_cast<size_t>(repeat), alphabet[static_cast<size_t>((value - 1) % n)]);
}

}  // namespace

std::u16string FormatListNumber(int value, std::string_view format) {
  if (format == "none") return std::u16string();
  // A list can count past the highest start value; its Roman numerals stop growing there.
  if (format == "upperRoman") return Roman(std::min(value, kHighestListNumber));
  if (format == "lowerRoman") {
    std::u16string text = Roman(std::min(value, kHighestListNumber));
    for (char16_t& c : text) c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
  }
  if (format == "upperLetter") return Letters(value, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (format == "lowerLetter") return Letters(value, u"abcdefghijklmnopqrstuvwxyz");
  // Word's Russian letter numbering leaves out ё, й, ъ, ы and ь.
  if (format == "russianUpper") return Letters(value, u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
  if (format == "russianLower") return Letters(value, u"абвгдежзиклмнопрстуфхцчшщэюя");
  if (format == "decimalZero" && value < 10) return u"0" + rt::DecimalString(value);
  return rt::DecimalString(value);
}

std::u16string FormatListLabelNumber(int value, std::string_view format) {
  if (format == "bullet") return std::u16string();
  if (value >= 1) return FormatListNumber(value, format);
  const bool lettered = format == "upperRoman" || format == "lowerRoman" || format == "upperLetter" ||
                        format == "lowerLetter" || format == "russianUpper" || format == "russianLower";
  if (lettered || format == "none") return std::u16string();
  return format == "decimalZero" ? u"0" + rt::DecimalString(value) : rt::DecimalString(value);
}

}  // namespace word::wml
