#pragma once
// The document settings part (w:settings).
#include <optional>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Copies into the settings root `to_root` the settings of `from_root` that shape the pages
// and the text flow (margins mirrored, tab stops, hyphenation, odd and even headers, note
// properties, the theme's font language and colour map), each replacing the destination's
// own and placed where the schema orders it. Returns whether anything was copied.
bool CarryLayoutSettings(const Names& from_names, const pugi::xml_node& from_root, Names& to_names,
                         pugi::xml_node to_root);

// The settings the window lays the pages out by.
struct LayoutSettings {
  int default_tab_stop = 720;  // twips between default tab stops, at least 1
  bool even_and_odd_headers = false;
  bool gutter_at_top = false;  // the gutter widens the top margin, not a side's
  // w:compat/w:doNotUseHTMLParagraphAutoSpacing: the space between two paragraphs is the sum
  // of the first one's after and the second one's before, and automatic spacing is 5 pt.
  bool add_paragraph_spacing = false;
  // w:compat/w:compatSetting compatibilityMode (11 Word 2003, 12, 14, 15 Word 2013 and
  // later); nothing when the file states none.
  std::optional<int> compatibility_mode;
};

// Reads the settings whose root element is `settings` (may be empty: the defaults).
LayoutSettings ReadLayoutSettings(const pugi::xml_node& settings);

}  // namespace word::wml
