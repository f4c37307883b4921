#include "platform/word/view/internal/symbol_fonts.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace word::view {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The Symbol font's encoding: Greek letters at the Latin ones, then the
// signs lists and formulas take from it.
std::optional<char16_t> SymbolCharacter(char16_t code) {
  static constexpr char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                          u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
  static constexpr char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                          u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
  if (code >= u'A' && code <= u'Z') return kUpper[code - u'A'];
  if (code >= u'a' && code <= u'z') return kLower[code - u'a'];
  static constexpr std::pair<char16_t, char16_t> kSigns[] = {
      {0x20, u' '}, {0x22, u'∀'}, {0x24, u'∃'}, {0x27, u'∋'}, {0x2A, u'∗'}, {0x2D, u'−'}, {0x40, u'≅'}, {0x5C, u'∴'},
      {0x5E, u'⊥'}, {0x7E, u'∼'}, {0xA2, u'′'}, {0xA3, u'≤'}, {0xA5, u'∞'}, {0xA7, u'♣'}, {0xA8, u'♦'}, {0xA9, u'♥'},
      {0xAA, u'♠'}, {0xAB, u'↔'}, {0xAC, u'←'}, {0xAD, u'↑'}, {0xAE, u'→'}, {0xAF, u'↓'}, {0xB0, u'°'}, {0xB1, u'±'},
      {0xB2, u'″'}, {0xB3, u'≥'}, {0xB4, u'×'}, {0xB5, u'∝'}, {0xB6, u'∂'}, {0xB7, u'•'}, {0xB8, u'÷'}, {0xB9, u'≠'},
      {0xBA, u'≡'}, {0xBB, u'≈'}, {0xBC, u'…'}, {0xC5, u'⊕'}, {0xC6, u'∅'}, {0xC7, u'∩'}, {0xC8, u'∪'}, {0xCE, u'∈'},
      {0xCF, u'∉'}, {0xD0, u'∠'}, {0xD1, u'∇'}, {0xD5, u'∏'}, {0xD6, u'√'}, {0xD7, u'⋅'}, {0xD8, u'¬'}, {0xD9, u'∧'},
      {0xDA, u'∨'}, {0xDB, u'⇔'}, {0xDC, u'⇐'}, {0xDD, u'⇑'}, {0xDE, u'⇒'}, {0xDF, u'⇓'}, {0xE0, u'◊'}, {0xE5, u'∑'},
      {0xF2, u'∫'},
  };
  for (const auto& [from, to] : kSigns) {
    if (from == code) return to;
  }
  // Digits and the other ASCII punctuation are themselves.
  if (code >= 0x21 && code < 0x7F) return code;
  return std::nullopt;
}

// The Wingdings signs that lists and check boxes use.
std::optional<char16_t> WingdingsCharacter(char16_t code) {
  static constexpr std::pair<char16_t, char16_t> kSigns[] = {
      {0x20, u' '}, {0x4A, u'☺'}, {0x4C, u'☹'}, {0x6C, u'●'}, {0x6D, u'❍'}, {0x6E, u'■'}, {0x6F, u'□'},
      {0x70, u'◻'}, {0x71, u'❑'}, {0x72, u'❒'}, {0x73, u'⬧'}, {0x74, u'⧫'}, {0x75, u'◆'}, {0x76, u'❖'},
      {0x77, u'⬥'}, {0x9F, u'•'}, {0xA1, u'○'}, {0xA7, u'▪'}, {0xA8, u'◻'}, {0xD8, u'➢'}, {0xE0, u'→'},
      {0xE8, u'➔'}, {0xF0, u'⇨'}, {0xFB, u'✗'}, {0xFC, u'✓'}, {0xFD, u'☒'}, {0xFE, u'☑'},
  };
  for (const auto& [from, to] : kSigns) {
    if (from == code) return to;
  }
  return std::nullopt;
}

}  // namespace

bool IsSymbolFont(std::string_view font) { return SameName(font, "Symbol") || SameName(font, "Wingdings"); }

std::optional<char16_t> SymbolFontCharacter(std::string_view font, char16_t code) {
  if (code >= 0xF020 && code <= 0xF0FF) code -= 0xF000;
  if (code < 0x20 || code > 0xFF) return std::nullopt;
  if (SameName(font, "Symbol")) return SymbolCharacter(code);
  if (SameName(font, "Wingdings")) return WingdingsCharacter(code);
  return std::nullopt;
}

bool ReplaceSymbolFontCharacters(std::string_view font, std::u16string& text) {
  if (!IsSymbolFont(font)) return false;
  bool replaced = false;
  for (char16_t& c : text) {
    if (c < 0xF020 || c > 0xF0FF) continue;
    if (std::optional<char16_t> unicode = SymbolFontCharacter(font, c)) {
      c = *unicode;
      replaced = true;
    }
  }
  return replaced;
}

}  // namespace word::view
