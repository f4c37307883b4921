#pragma once
// A control's font as the toolkit describes it: a face name, a size in points,
// a weight (400 normal, 700 bold) and a character set (0 Western, 204 Cyrillic).
#include <cstdint>
#include <string>

namespace forms {

struct Font {
  std::u16string Name = u"MS Sans Serif";
  float Size = 8.25f;
  int16_t Weight = 400;
  int16_t Charset = 204;
  bool Italic = false;
  bool Underline = false;

  // Any weight above 550 reads as bold.
  bool Bold() const { return Weight > 550; }

  friend bool operator==(const Font&, const Font&) = default;
};

// Inside a form, Font names the form's property: spell the type forms::Font or StdFont.
using StdFont = Font;

inline constexpr int16_t kWeightNormal = 400;
inline constexpr int16_t kWeightBold = 700;
inline constexpr int16_t kCharsetWestern = 0;
inline constexpr int16_t kCharsetCyrillic = 204;

}  // namespace forms
