#pragma once
// The theme part's fonts (a:theme/a:themeElements/a:fontScheme): the major (headings') and
// minor (body) fonts of each script slot, which rFonts' theme attributes name.
#include <string>

#include <pugixml.hpp>

namespace word::wml {

struct ThemeFontSet {
  std::string latin, east_asian, complex_script;  // "" where the theme names none
};

struct ThemeFonts {
  ThemeFontSet major, minor;
  const std::string& Latin(bool major_font) const { return major_font ? major.latin : minor.latin; }
};

// Reads the fonts of the theme whose root element is `theme` (may be empty: no fonts).
ThemeFonts ReadThemeFonts(const pugi::xml_node& theme);

}  // namespace word::wml
