#pragma once
// The switches of a TOC field's code ("TOC \o "1-3" \h \z \u"), read as Word reads them.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace word::server {

// A range of contents levels, 1 to 9.
struct LevelRange {
  int first = 1;
  int last = 9;
  bool Contains(int level) const { return level >= first && level <= last; }
};

// A \t switch naming more styles than a document can sensibly have is read only this far.
inline constexpr size_t kMaxCustomStyles = 100;
inline constexpr size_t kMaxSeparatorLength = 5;

struct TocSwitches {
  // \o: paragraphs whose style has an outline level (the heading styles above all), in range.
  std::optional<LevelRange> outline_styles;
  // \u: a paragraph's own outline level counts, over its style's.
  bool paragraph_outline = false;
  // \t "Style,level,…": paragraphs in these styles (by name), at these levels; the first
  // kMaxCustomStyles pairs.
  std::vector<std::pair<std::u16string, int>> custom_styles;
  // \b: only paragraphs inside this bookmark.
  std::u16string bookmark;
  // \h: entries are hyperlinks to bookmarks around their headings.
  bool hyperlinks = false;
  // \n: no page number (nor its separator) at these levels.
  std::optional<LevelRange> no_page_numbers;
  // \p: what stands between an entry and its page number instead of a tab; Word takes up to
  // five characters (kMaxSeparatorLength), and so does this.
  std::optional<std::u16string> separator;
  // \z: the separator and page number are hidden in a web view (w:webHidden).
  bool web_hidden = false;
  // \w, \x: tabs and line breaks in a heading stay as they are instead of becoming spaces.
  bool keep_tabs = false;
  bool keep_line_breaks = false;
  // \c, \a, \s or \f without headings: a table of figures or of TC entries, which this
  // engine does not build; such a field is left as it is.
  bool other_sources_only = false;
};

// The switches, or nothing when the code is not a TOC field's. Without any switch that
// selects paragraphs, Word builds the contents from the heading styles 1 to 9.
std::optional<TocSwitches> ReadTocSwitches(std::u16string_view code);

}  // namespace word::server
