#pragma once
// The text of a document cut into printed pages: each page is a slice of the
// laid-out text, chosen by the paragraphs' and rows' pagination rules.
#include <functional>
#include <string>
#include <vector>

#include <QRectF>
#include <QString>

#include "platform/word/view/rendered_document.h"

class QAbstractTextDocumentLayout;
class QTextTable;

namespace word::view {

struct LaidOutPage {
  // The slice of the text on this page, in the text's own pixels (100 %).
  double top = 0, bottom = 0;
  int section = 0;     // index into RenderedDocument::sections
  int number = 1;      // the page number as printed (before formatting)
  int in_section = 1;  // 1 for a section's first page
  bool blank = false;  // left empty so that the next section starts on an even or odd page
  // From the sheet's edges to the text, in the text's pixels: the section's
  // margins, or more where a tall header or footer pushes the text.
  double margin_top = 0, margin_bottom = 0;
  // A table's header rows drawn again at the top of the page, above the slice
  // (where they are in the text); empty on most pages.
  double repeat_top = 0, repeat_bottom = 0;
  double RepeatedHeight() const { return repeat_bottom - repeat_top; }
  // A table row broken across pages goes on from the page before (above) or
  // onto the next (below).
  bool row_goes_on_above = false, row_goes_on_below = false;
  // A page with text in columns: its slices of the text (each column's, and
  // what lies across the text above or below them), with how far right of the
  // text's left edge and how far below its top each is drawn, in the text's
  // pixels; empty for a page in one column.
  struct Column {
    double top = 0, bottom = 0, left = 0, at = 0;
    double width = 0;          // a column's width; 0 across the text
    bool rule_before = false;  // a line between it and the column before (w:sep)
  };
  std::vector<Column> columns;
  // The footnotes referenced on this page, in order, drawn at its foot.
  std::vector<std::string> notes;
  bool even() const { return number % 2 == 0; }
};

struct PageLayout {
  std::vector<LaidOutPage> pages;
  std::vector<int> section_pages;  // pages per section
  // The page on which the text at `text_position` is laid out.
  int PageOf(const QTextDocument& text, int text_position) const;
};

// Cuts `rendered`'s text (laid out at its width) into pages: hard page
// breaks and section starts begin a page; a paragraph that keeps with the next
// stays on the page of the next one's first line, one that keeps its lines
// moves whole, widow control leaves no single first or last line alone. A
// table row that meets the page's end breaks between two lines of its cells
// (nested tables' lines included) and goes on at the top of the next page; one
// that must not break (w:cantSplit) moves whole to the next page unless it is
// taller than a page, and then breaks as the others do. A table's header rows
// go to the next page with the row below them rather than end a page alone,
// and are repeated on each page the table goes on to. Any other unit taller
// than a page (a picture, a line) is cut where the page ends.
// A section that starts on an even or odd page has a blank page before it when
// it would start on the other kind. A section in columns (laid out at its
// column's width) fills its columns one after the other, and a page that it
// does not fill has them balanced.
// `part_height`, when given, tells the height of a header or footer part laid
// out at a section's width; a taller one than the margin leaves room for
// pushes the text away from the edge.
// `note_height`, when given, tells the height of a footnote laid out at a
// section's width: the footnotes referenced on a page take room at its foot
// (with a separator line above them, kFootnoteSeparator twips), at most half
// of it; a line whose note does not fit goes to the next page with it.
using PartHeight = std::function<double(const std::string& part, int section)>;
using NoteHeight = std::function<double(const std::string& id, int section)>;
inline constexpr int kFootnoteSeparator = 240;
PageLayout LayOutPages(const RenderedDocument& rendered, const QTextDocument& text, const PartHeight& part_height = {},
                       const NoteHeight& note_height = {});

// Where a laid-out `table` lies in the text. Qt's own rectangle of a table
// stands where its first cell's text starts, below that cell's top margin (and
// lower still when the cell is aligned to its middle or bottom); this one
// starts where the first row's top-aligned cells do.
QRectF TableBounds(const QTextTable& table, const QAbstractTextDocumentLayout& layout);

// Where each row of a laid-out `table` begins in the text's y, and last where
// the table ends.
std::vector<double> TableRowTops(const QTextTable& table, const QAbstractTextDocumentLayout& layout);

// The header (or footer) part `laid` shows, as the section and the settings
// choose it; empty for none.
std::string HeaderFooterPart(const RenderedDocument& rendered, const LaidOutPage& laid, bool header);

// A page number in a w:pgNumType / field format: decimal, upperRoman,
// lowerRoman, upperLetter, lowerLetter (others as decimal).
QString PageNumberText(int number, const std::string& format);

// The page fields of `page`, as printed.
PageFieldValues PageFields(const RenderedDocument& rendered, const PageLayout& layout, size_t page);

// LayOutPages; a column break of a section in columns that does not start a
// column is moved to the next column's top (the next page's first column from
// the last), the pages cut again each time. Then each PAGE, NUMPAGES and SECTIONPAGES field of the main
// story shows the value of the page it is laid out on in place of its stored
// result; while that moves a page break, the pages are cut again. The anchors
// and section ends follow the text that grew or shrank.
PageLayout LayOutPagesWithFields(RenderedDocument& rendered, const PartHeight& part_height = {},
                                 const NoteHeight& note_height = {});

}  // namespace word::view
