#pragma once
// The characters of the symbol fonts (Symbol, Wingdings) as the Unicode
// characters they stand for. Word writes a symbol font's character at its
// code in the private use area (U+F000 + code); drawn by code in any other
// font, or by a stand-in font of another encoding, it would show nothing or
// another sign, so the view draws the Unicode character in the text's font.
#include <optional>
#include <string>
#include <string_view>

namespace word::view {

// Whether `font` is one of the symbol fonts this table knows (matched without regard to case).
bool IsSymbolFont(std::string_view font);

// The Unicode character that `code` (0x20–0xFF, or the same in the private
// use area, U+F020–U+F0FF) stands for in `font`; nothing for another font or
// a code the table does not hold.
std::optional<char16_t> SymbolFontCharacter(std::string_view font, char16_t code);

// `text` in `font` with each private-use character the table knows replaced
// by its Unicode character; whether any was replaced.
bool ReplaceSymbolFontCharacters(std::string_view font, std::u16string& text);

}  // namespace word::view
