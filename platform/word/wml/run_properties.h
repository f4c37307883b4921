#pragma once
// Run properties (w:rPr): the engine's writer of on/off properties, and the reader that
// gives the window each property typed, one optional per property so that the levels of the
// format's order (defaults, table style, paragraph style, character style, direct) layer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class RunToggle : uint8_t {
  kBold,         // w:b
  kComplexBold,  // w:bCs, bold for complex scripts
  kNoProof,      // w:noProof, not checked for spelling or grammar
  kWebHidden,    // w:webHidden, hidden in a web view
};

// The run's w:rPr, added as its first child when it has none.
pugi::xml_node EnsureRunProperties(Names& names, pugi::xml_node run);
// Appends the property `toggle`, on, to the run properties `properties` (a w:rPr).
void AppendRunToggle(Names& names, pugi::xml_node properties, RunToggle toggle);

// An on/off property element (w:b, w:titlePg, ...): on without w:val or with any value but
// "0", "false", "off" and "none"; nothing when the element is absent.
std::optional<bool> ReadOnOff(const Names& names, const pugi::xml_node& element);
// An on/off attribute (w:sep, w:equalWidth, w:beforeAutospacing); nothing when absent.
std::optional<bool> ReadOnOff(const pugi::xml_attribute& attribute);

// A colour as written (w:color, w:shd/@w:fill): its red-green-blue value, or none for "auto"
// and for anything that is not six hexadecimal digits. Stated either way, it replaces what a
// lower level states.
struct Color {
  std::optional<uint32_t> rgb;
  bool operator==(const Color&) const = default;
};
// "RRGGBB" (any case); nothing in `rgb` for "auto" and anything else.
Color ReadColor(std::string_view text);

enum class Underline : uint8_t { kNone, kSingle, kDotted, kDashed, kDotDash, kDotDotDash, kWavy };
enum class VerticalAlign : uint8_t { kBaseline, kSuperscript, kSubscript };

struct RunFormat {
  std::optional<std::string> font_ascii, font_hansi, font_cs, font_east_asia;
  // The theme's font slots (minorHAnsi, majorAscii ...), which win over the explicit font of
  // the same slot named beside them; a level that names only an explicit font replaces the
  // theme font it inherits. True for the major (headings') fonts, false for the minor.
  std::optional<bool> theme_ascii_major, theme_hansi_major;
  std::optional<int> size_half_points;
  std::optional<bool> bold, italic, caps, small_caps, strike, vanish;
  // Complex script text (Arabic, Hebrew, ...; a right-to-left run) takes these in place of
  // the size, bold and italic above (w:szCs, w:bCs, w:iCs).
  std::optional<int> size_cs_half_points;
  std::optional<bool> bold_cs, italic_cs, rtl;
  std::optional<Underline> underline;
  std::optional<Color> color;
  // w:highlight's named colour (none for "none" or a name the format does not define).
  std::optional<Color> highlight;
  std::optional<Color> shading;  // w:shd's fill
  std::optional<VerticalAlign> vertical_align;
  std::optional<int> spacing_twips;
  std::optional<std::string> style_id;  // w:rStyle, direct properties only

  void Layer(const RunFormat& over);
  bool operator==(const RunFormat&) const = default;
  // The properties complex script text is drawn with.
  RunFormat ComplexScript() const;
};

// Reads a w:rPr (an empty node reads as nothing set).
RunFormat ReadRunFormat(const Names& names, const pugi::xml_node& r_pr);

}  // namespace word::wml
