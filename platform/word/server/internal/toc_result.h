#pragma once
// Writing a TOC field's result: the old result removed, then a paragraph for each entry in
// its level's contents style, with the tab, page number and hyperlink the switches ask for.
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/server/internal/heading_bookmarks.h"
#include "platform/word/server/internal/toc_fields.h"
#include "platform/word/server/internal/toc_styles.h"
#include "platform/word/wml/names.h"

namespace word::server {

struct ContentsEntry {
  pugi::xml_node heading;  // the heading's paragraph
  int level = 1;
  std::u16string text;  // its number and text, as the entry shows them
  std::u16string page;
};

class ContentsResultWriter {
 public:
  // `styles` must have a styles part to add contents styles to when there are entries.
  ContentsResultWriter(wml::Names& names, ParagraphStyles& styles, HeadingBookmarks& bookmarks)
      : names_(names), styles_(styles), bookmarks_(bookmarks) {}

  // Replaces the result of `field`, whose code ends in paragraph `first` and whose end is in
  // `last` (the same paragraph, or a later one beside it), by `entries`; with none, by Word's
  // sentence. `text_width` is the right margin of the field's section, in twips.
  void Write(TocField field, pugi::xml_node first, pugi::xml_node last, const std::vector<ContentsEntry>& entries,
             int text_width);

  // A bookmark that began or ended in an old result loses its other half too, so that no
  // half of a bookmark is left behind. Called once every result is written.
  void RemoveBookmarkHalves(const pugi::xml_node& body);

 private:
  pugi::xml_node AddRun(pugi::xml_node parent, bool web_hidden, bool bold = false);
  void AddText(pugi::xml_node parent, std::u16string_view text, bool web_hidden = false);
  void SetEntryProperties(pugi::xml_node paragraph, int level, int text_width);
  void WriteEntry(pugi::xml_node paragraph, const ContentsEntry& entry, const TocSwitches& switches);
  void RemoveResult(const TocField& field, const pugi::xml_node& first, const pugi::xml_node& last);
  void RemoveAfter(const pugi::xml_node& from, const pugi::xml_node& stop);
  void RemoveBefore(const pugi::xml_node& to, const pugi::xml_node& stop);
  void Remove(pugi::xml_node node);
  pugi::xml_node SplitOffEnd(const TocField& field, pugi::xml_node paragraph);

  wml::Names& names_;
  ParagraphStyles& styles_;
  HeadingBookmarks& bookmarks_;
  std::set<std::string> removed_starts_, removed_ends_;
};

}  // namespace word::server
