#pragma once
// The main story of a document converted for reading: a QTextDocument built
// with the cursor API from document.xml, its styles, numbering and media.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QTextDocument>

#include "platform/word/view/drawings.h"
#include "platform/word/view/viewed_document.h"
#include "platform/word/wml/fields.h"
#include "platform/word/wml/sections.h"

namespace word::view {

// Page size and margins in twips, from the last section's w:pgSz / w:pgMar.
struct PageGeometry {
  // A4 with Word's default margins, for a document that states none.
  int width = 11906;
  int height = 16838;
  int top = 1440;
  int bottom = 1440;
  int left = 1440;
  int right = 1440;
  int header = 720;  // from the sheet's top edge to the header's top
  int footer = 720;  // from the sheet's bottom edge to the footer's bottom
};

// The header or footer parts of a section, by kind; empty where it has none
// of its own (it then takes the previous section's).
struct HeaderFooterParts {
  std::string default_part, first, even;
};

// One section of the main story, as its w:sectPr states it.
struct Section {
  PageGeometry page;
  wml::SectionStart start = wml::SectionStart::kNextPage;
  bool title_page = false;  // a distinct first-page header and footer
  HeaderFooterParts headers, footers;
  std::string number_format;        // w:pgNumType w:fmt, "" for decimal
  std::optional<int> number_start;  // w:pgNumType w:start: numbering restarts here
  int end = 0;                      // the text position just past the section's last paragraph
  // Text in columns (w:cols, two or more): each column's left edge from the
  // text's left margin and its width, in twips; empty for one column.
  struct Column {
    int left = 0, width = 0;
  };
  std::vector<Column> columns;
  bool column_separator = false;  // a line between the columns (w:sep)
  // The width the section's text is laid out at: its narrowest column's (so
  // that no column cuts its text off), or the text's.
  int TextWidth() const {
    int width = page.width - page.left - page.right;
    for (const Column& column : columns) width = std::min(width, column.width);
    return width;
  }
};

// The fields whose result is a page's value.
using PageField = wml::PageField;

// A page field of the main story, where its result is drawn: [start, end) of
// the text, within one block.
struct PageFieldResult {
  int start = 0, end = 0;
  PageField field = PageField::kPage;
};

// The values of the page fields of one page, as printed.
struct PageFieldValues {
  QString page, pages, section_pages;
};

struct RenderedDocument {
  std::unique_ptr<QTextDocument> text;
  PageGeometry page;  // the last section's, as the sheet of a one-page view
  // In order; the last ends at the end of the text. Every document has one.
  std::vector<Section> sections;
  // Even pages take the even headers and footers (w:evenAndOddHeaders).
  bool even_and_odd_headers = false;
  // How far the body's paragraphs reach into the sheet's left and right
  // margins (negative indents), in pixels: the text is that much wider, its x
  // of 0 that far left of the left margin.
  double reach_left = 0, reach_right = 0;
  double pixels_per_inch = 96;  // with the zoom applied
  double zoom = 1;
  // Why the document could not be shown (an unreadable or refused part);
  // empty when it was. The text then holds only this message.
  std::u16string problem;
  // Pairs of a story position and the text position it is drawn at, in
  // order: each paragraph's start (after its list label) and each character
  // node of the story (w:t, tab, break, ...), positions as the story's own
  // walk (wml::ReadStory) gives them.
  std::vector<std::pair<long, int>> anchors;
  // The main story's footnote references, in order: where each is drawn and
  // the id of its note.
  std::vector<std::pair<int, std::string>> footnotes;
  // The page fields of the main story, in order. They show their stored
  // results until the pages are known (LayOutPagesWithFields).
  std::vector<PageFieldResult> page_fields;
  // The floating drawings without wrapping, drawn on their page over or under the text.
  std::vector<PlacedDrawing> placed_drawings;

  // Where a story position (a selection) falls in the text. Exact at the
  // anchors; between two, it counts on from the earlier one within its block.
  // `text` is the text built here (its owner may have taken it over).
  int TextPosition(long story_position, const QTextDocument& text) const;
  double PagePixels(int twips) const { return twips * pixels_per_inch / 1440.0; }
};

// The most a document shows, formatted or as plain words: its first 200,000
// paragraphs (several thousand pages) and 5 million characters (over a
// thousand pages). What lies beyond keeps its story positions but is not drawn,
// so that any document is shown in bounded time and memory.
inline constexpr long kMaxShownParagraphs = 200000;
inline constexpr long kMaxShownCharacters = 5'000'000;

// Builds the reading view of `document` for a screen of `pixels_per_inch`
// logical pixels per inch (twips and EMUs become pixels at that density; font
// sizes stay in points), everything enlarged by `zoom`. `fit_layout_height`:
// lower when the text is too long for Qt's layout (RenderForPages).
RenderedDocument RenderDocument(const ViewedDocument& document, double pixels_per_inch, double zoom = 1,
                                bool fit_layout_height = false);

// RenderDocument for laying out as pages, at `preferred_pixels_per_inch` (font
// sizes for a screen of `screen_pixels_per_inch`) when the text is short
// enough, lower for a long one: Qt's text layout works only up to about 8.4
// million pixels of height, so the density is chosen to keep a generous
// estimate of the text's height below 6 million.
RenderedDocument RenderForPages(const ViewedDocument& document, double screen_pixels_per_inch,
                                double preferred_pixels_per_inch);

// The document's words alone, unformatted, after a notice that says so: what
// the window shows when the document's layout fails (`problem` holds the notice).
RenderedDocument RenderPlainText(const ViewedDocument& document, double pixels_per_inch, double zoom = 1);

// A header or footer part of the document `body` was built from, at the same
// density and zoom: its PAGE, NUMPAGES and SECTIONPAGES fields show `values`.
// Nothing when the part cannot be read.
std::unique_ptr<QTextDocument> RenderHeaderFooter(const ViewedDocument& document, const std::string& part_name,
                                                  const RenderedDocument& body, const PageFieldValues& values);

// The footnotes of a document, one after the other in one text: where each
// note's text starts and ends in it, by id.
struct RenderedFootnotes {
  std::unique_ptr<QTextDocument> text;  // none when the document has no notes
  std::map<std::string, std::pair<int, int>> notes;
};

// The footnotes of the document `body` was built from, at the same density and zoom.
RenderedFootnotes RenderFootnotes(const ViewedDocument& document, const RenderedDocument& body);

}  // namespace word::view
