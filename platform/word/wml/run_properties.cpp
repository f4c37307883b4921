#include "platform/word/wml/run_properties.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/word/wml/internal/integers.h"
#include "platform/word/wml/run.h"

namespace word::wml {

namespace {

template <typename T>
void Over(std::optional<T>& base, const std::optional<T>& over) {
  if (over) base = over;
}

std::optional<std::string> ReadString(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::optional<int> ReadMeasure(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return ReadInteger(attribute.value());
}

// A theme font slot's value: whether it names the major fonts; nothing when absent.
std::optional<bool> ReadThemeSlot(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value()).starts_with("major");
}

Underline ReadUnderline(std::string_view value) {
  if (value == "none") return Underline::kNone;
  if (value.starts_with("dotDotDash")) return Underline::kDotDotDash;
  if (value.starts_with("dotDash")) return Underline::kDotDash;
  if (value.starts_with("dotted")) return Underline::kDotted;
  if (value.starts_with("dash")) return Underline::kDashed;
  if (value.starts_with("wav")) return Underline::kWavy;
  return Underline::kSingle;
}

// The colours w:highlight names (ST_HighlightColor).
Color HighlightColor(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, uint32_t>, 16> kColors{{
      {"yellow", 0xFFFF00},
      {"green", 0x00FF00},
      {"cyan", 0x00FFFF},
      {"magenta", 0xFF00FF},
      {"blue", 0x0000FF},
      {"red", 0xFF0000},
      {"darkBlue", 0x000080},
      {"darkCyan", 0x008080},
      {"darkGreen", 0x008000},
      {"darkMagenta", 0x800080},
      {"darkRed", 0x800000},
      {"darkYellow", 0x808000},
      {"darkGray", 0x808080},
      {"lightGray", 0xC0C0C0},
      {"black", 0x000000},
      {"white", 0xFFFFFF},
  }};
  for (const auto& [known, rgb] : kColors) {
    if (known == name) return Color{rgb};
  }
  return Color{};
}

}  // namespace

pugi::xml_node EnsureRunProperties(Names& names, pugi::xml_node run) {
  if (pugi::xml_node properties = RunProperties(names, run)) return properties;
  return names.PrependChild(run, "rPr");
}

void AppendRunToggle(Names& names, pugi::xml_node properties, RunToggle toggle) {
  switch (toggle) {
    case RunToggle::kBold: names.AppendChild(properties, "b"); return;
    case RunToggle::kComplexBold: names.AppendChild(properties, "bCs"); return;
    case RunToggle::kNoProof: names.AppendChild(properties, "noProof"); return;
    case RunToggle::kWebHidden: names.AppendChild(properties, "webHidden"); return;
  }
}

std::optional<bool> ReadOnOff(const Names& names, const pugi::xml_node& element) {
  if (!element) return std::nullopt;
  pugi::xml_attribute value = names.Attribute(element, "val");
  if (!value) return true;
  std::string_view text = value.value();
  return !(text == "0" || text == "false" || text == "off" || text == "none");
}

std::optional<bool> ReadOnOff(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  std::string_view text = attribute.value();
  return !(text == "0" || text == "false" || text == "off");
}

Color ReadColor(std::string_view text) {
  if (text.size() != 6) return Color{};
  uint32_t rgb = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return Color{};
  return Color{rgb};
}

void RunFormat::Layer(const RunFormat& over) {
  Over(font_ascii, over.font_ascii);
  Over(font_hansi, over.font_hansi);
  Over(font_cs, over.font_cs);
  Over(font_east_asia, over.font_east_asia);
  // An explicit font name at a higher level beats an inherited theme font.
  if (over.font_ascii) theme_ascii_major.reset();
  if (over.font_hansi) theme_hansi_major.reset();
  Over(theme_ascii_major, over.theme_ascii_major);
  Over(theme_hansi_major, over.theme_hansi_major);
  Over(size_half_points, over.size_half_points);
  Over(bold, over.bold);
  Over(italic, over.italic);
  Over(size_cs_half_points, over.size_cs_half_points);
  Over(bold_cs, over.bold_cs);
  Over(italic_cs, over.italic_cs);
  Over(rtl, over.rtl);
  Over(caps, over.caps);
  Over(small_caps, over.small_caps);
  Over(strike, over.strike);
  Over(vanish, over.vanish);
  Over(underline, over.underline);
  Over(color, over.color);
  Over(highlight, over.highlight);
  Over(shading, over.shading);
  Over(vertical_align, over.vertical_align);
  Over(spacing_twips, over.spacing_twips);
  Over(style_id, over.style_id);
}

RunFormat RunFormat::ComplexScript() const {
  RunFormat complex = *this;
  complex.size_half_points = size_cs_half_points ? size_cs_half_points : size_half_points;
  complex.bold = bold_cs.value_or(false);
  complex.italic = italic_cs.value_or(false);
  // The complex script font first; the others stand in for what it lacks.
  if (font_cs) complex.font_hansi = complex.font_ascii = font_cs;
  complex.theme_ascii_major.reset();
  complex.theme_hansi_major.reset();
  return complex;
}

RunFormat ReadRunFormat(const Names& names, const pugi::xml_node& r_pr) {
  RunFormat format;
  if (!r_pr) return format;
  auto value = [&](const char* element) { return names.Attribute(names.Child(r_pr, element), "val"); };
  auto on_off = [&](const char* element) { return ReadOnOff(names, names.Child(r_pr, element)); };
  if (names.Child(r_pr, "rStyle")) format.style_id = ReadString(value("rStyle"));
  if (pugi::xml_node fonts = names.Child(r_pr, "rFonts")) {
    format.font_ascii = ReadString(names.Attribute(fonts, "ascii"));
    format.font_hansi = ReadString(names.Attribute(fonts, "hAnsi"));
    format.font_cs = ReadString(names.Attribute(fonts, "cs"));
    format.font_east_asia = ReadString(names.Attribute(fonts, "eastAsia"));
    format.theme_ascii_major = ReadThemeSlot(names.Attribute(fonts, "asciiTheme"));
    format.theme_hansi_major = ReadThemeSlot(names.Attribute(fonts, "hAnsiTheme"));
  }
  if (names.Child(r_pr, "sz")) format.size_half_points = ReadMeasure(value("sz"));
  if (names.Child(r_pr, "szCs")) format.size_cs_half_points = ReadMeasure(value("szCs"));
  format.bold_cs = on_off("bCs");
  format.italic_cs = on_off("iCs");
  format.rtl = on_off("rtl");
  format.bold = on_off("b");
  format.italic = on_off("i");
  format.caps = on_off("caps");
  format.small_caps = on_off("smallCaps");
  format.strike = on_off("strike");
  if (on_off("dstrike").value_or(false)) format.strike = true;
  format.vanish = on_off("vanish");
  if (names.Child(r_pr, "u")) {
    pugi::xml_attribute underline = value("u");
    format.underline = underline ? ReadUnderline(underline.value()) : Underline::kSingle;
  }
  if (pugi::xml_attribute color = value("color")) format.color = ReadColor(color.value());
  if (pugi::xml_attribute highlight = value("highlight")) format.highlight = HighlightColor(highlight.value());
  if (pugi::xml_attribute fill = names.Attribute(names.Child(r_pr, "shd"), "fill")) {
    format.shading = ReadColor(fill.value());
  }
  if (pugi::xml_attribute vertical = value("vertAlign")) {
    std::string_view align = vertical.value();
    format.vertical_align = align == "superscript" ? VerticalAlign::kSuperscript
                            : align == "subscript" ? VerticalAlign::kSubscript
                                                   : VerticalAlign::kBaseline;
  }
  if (names.Child(r_pr, "spacing")) format.spacing_twips = ReadMeasure(value("spacing"));
  return format;
}

}  // namespace word::wml
