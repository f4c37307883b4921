#include "platform/word/view/page_layout.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "platform/word/view/internal/qt_formats.h"
#include "platform/word/wml/list_number.h"

namespace word::view {

namespace {

// What a page break may fall before: a line of a paragraph or a table row.
struct Unit {
  double top = 0;  // with the space above it, when it starts a paragraph
  double bottom = 0;
  // Where its text starts: below the space above a paragraph's first line,
  // which a page that the text flows onto does not show.
  double text_top = 0;
  int position = 0;  // a text position inside it
  bool break_before = false;
  bool glued_to_next = false;  // must share a page with the unit after it
  // A row of a table with header rows, below them: where those rows are, to
  // be drawn again at the top of a page this row starts.
  double repeat_top = 0, repeat_bottom = 0;
  // A table row: where its cells' lines lie (nested tables' lines included),
  // overlapping ones joined, top down; a page may end between two of these.
  bool row = false;
  bool unsplit = false;  // moves whole to the next page unless taller than one
  std::vector<std::pair<double, double>> lines;
  // The footnotes referenced in it: their ids and their height together.
  std::vector<std::string> notes;
  double notes_height = 0;
};

// The lines of a table's cells, nested tables' included, each as its top and
// bottom in the text's y: every block within the table's positions.
std::vector<std::pair<double, double>> CellLines(const QTextTable& table, const QAbstractTextDocumentLayout& layout) {
  std::vector<std::pair<double, double>> lines;
  const QTextDocument* text = table.document();
  for (QTextBlock block = text->findBlock(table.firstPosition());
       block.isValid() && block.position() <= table.lastPosition(); block = block.next()) {
    QTextLayout* block_lines = block.layout();
    if (block_lines == nullptr || block_lines->lineCount() == 0) continue;
    // A cell's layout stands where its cell is; the bounding rectangle says where that is.
    double origin = layout.blockBoundingRect(block).top() - block_lines->lineAt(0).y();
    for (int i = 0; i < block_lines->lineCount(); ++i) {
      QTextLine line = block_lines->lineAt(i);
      lines.emplace_back(origin + line.y(), origin + line.y() + line.height());
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Where a page whose text may reach `limit` ends in `row`, at or above the
// limit and through no line of any cell: above the first band of lines that
// does not fit. When all the lines fit and only the cells' margins do not,
// the last band goes to the next page, so that no empty sliver of the row does.
double RowCut(const Unit& row, double limit) {
  const auto& lines = row.lines;
  // The bands do not overlap, so their bottoms go down in order too.
  auto beyond =
      std::partition_point(lines.begin(), lines.end(), [&](const auto& line) { return line.second <= limit; });
  if (beyond == lines.end()) {
    if (lines.empty()) return row.top;
    beyond = std::prev(lines.end());
  }
  return std::min(limit, beyond->first);
}

void AddBlock(const QTextBlock& block, std::vector<Unit>& units) {
  QTextLayout* layout = block.layout();
  if (layout == nullptr || layout->lineCount() == 0) return;
  QTextBlockFormat format = block.blockFormat();
  double y = layout->position().y();
  int lines = layout->lineCount();
  bool keep_lines = format.boolProperty(kKeepLinesProperty);
  bool widows = format.boolProperty(kWidowControlProperty);
  bool keep_next = format.boolProperty(kKeepNextProperty);
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout->lineAt(i);
    Unit unit;
    unit.top = y + line.y();
    unit.bottom = unit.top + line.height();
    unit.position = block.position() + line.textStart();
    unit.text_top = unit.top;
    if (i == 0) {
      unit.top -= format.topMargin();
      unit.break_before = (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    }
    bool last = i == lines - 1;
    unit.glued_to_next = last ? keep_next : keep_lines || (widows && (i == 0 || i == lines - 2));
    // A page break's empty block draws a sliver of a line below its own place.
    if (!units.empty()) unit.top = std::max(unit.top, units.back().top);
    unit.text_top = std::max(unit.text_top, unit.top);
    units.push_back(unit);
  }
}

void AddTable(const QTextTable& table, const QAbstractTextDocumentLayout& layout, std::vector<Unit>& units) {
  std::vector<double> tops = TableRowTops(table, layout);
  const int header_rows = std::clamp(table.format().intProperty(kRepeatedRowsProperty), 0, table.rows());
  std::vector<bool> unsplit(static_cast<size_t>(table.rows()), false);
  for (const QVariant& row : table.format().property(kUnsplitRowsProperty).toList()) {
    if (int r = row.toInt(); r >= 0 && r < table.rows()) unsplit[static_cast<size_t>(r)] = true;
  }
  // Each line goes with the row its top is in; those that overlap make one band.
  std::vector<std::pair<double, double>> lines = CellLines(table, layout);
  auto line = lines.begin();
  for (int r = 0; r < table.rows(); ++r) {
    Unit unit;
    unit.top = tops[static_cast<size_t>(r)];
    unit.bottom = std::max(unit.top, tops[static_cast<size_t>(r) + 1]);
    unit.position = table.cellAt(r, 0).firstPosition();
    unit.row = true;
    unit.unsplit = unsplit[static_cast<size_t>(r)];
    for (; line != lines.end() && (r + 1 == table.rows() || line->first < unit.bottom); ++line) {
      if (!unit.lines.empty() && line->first < unit.lines.back().second)
        unit.lines.back().second = std::max(unit.lines.back().second, line->second);
      else
        unit.lines.push_back(*line);
    }
    // Header rows are not left alone at a page's foot: they go with the first row below them.
    unit.glued_to_next = r < header_rows;
    if (header_rows > 0 && r >= header_rows) {
      unit.repeat_top = tops[0];
      unit.repeat_bottom = tops[static_cast<size_t>(header_rows)];
    }
    if (r == 0 && !units.empty()) unit.top = std::max(unit.top, units.back().top);
    units.push_back(unit);
  }
}

int SectionOf(const RenderedDocument& rendered, int position) {
  int last = static_cast<int>(rendered.sections.size()) - 1;
  for (int s = 0; s < last; ++s) {
    if (position < rendered.sections[static_cast<size_t>(s)].end) return s;
  }
  return std::max(0, last);
}

// A stretch of the text in columns: a section laid out at its column's
// width. Pages are cut as if its height were shared out evenly among its
// columns (each column as tall as the others: the text fills them in turn
// and a section that ends mid-page leaves them balanced), and each page's
// share of it is drawn as that many slices side by side.
struct ColumnRegion {
  double top = 0, bottom = 0;  // the text's y
  int section = 0;
  int count = 1;
  double Removed() const { return (bottom - top) * (1 - 1.0 / count); }
};

// The columned sections' stretches of the text, top down.
std::vector<ColumnRegion> ColumnRegions(const RenderedDocument& rendered, const std::vector<Unit>& units) {
  std::vector<ColumnRegion> regions;
  size_t u = 0;
  int start = 0;
  for (size_t s = 0; s < rendered.sections.size(); ++s) {
    const Section& section = rendered.sections[s];
    int end = section.end;
    while (u < units.size() && units[u].position < start) ++u;
    if (section.columns.size() >= 2 && u < units.size() && units[u].position < end) {
      ColumnRegion region{units[u].top, units[u].bottom, static_cast<int>(s), static_cast<int>(section.columns.size())};
      for (; u < units.size() && units[u].position < end; ++u) region.bottom = std::max(region.bottom, units[u].bottom);
      if (regions.empty() || region.top >= regions.back().bottom) regions.push_back(region);
    }
    start = end;
  }
  return regions;
}

// The text's y as pages are cut (each region as tall as one of its columns), and back.
double ToCut(const std::vector<ColumnRegion>& regions, double y) {
  double removed = 0;
  for (const ColumnRegion& region : regions) {
    if (y <= region.top) break;
    if (y < region.bottom) return y - removed - (y - region.top) * (1 - 1.0 / region.count);
    removed += region.Removed();
  }
  return y - removed;
}
double FromCut(const std::vector<ColumnRegion>& regions, double y) {
  double removed = 0;
  for (const ColumnRegion& region : regions) {
    double top = region.top - removed;
    if (y <= top) break;
    if (y < top + (region.bottom - region.top) / region.count) return region.top + (y - top) * region.count;
    removed += region.Removed();
  }
  return y + removed;
}

// Each page's slices: one column's share of a region beside the others,
// what lies outside the regions in one slice across the text. Column
// boundaries fall at the top of a line (`lines`: the text's lines, top and bottom, top down).
void SliceColumns(const RenderedDocument& rendered, const std::vector<ColumnRegion>& regions,
                  const std::vector<std::pair<double, double>>& lines, PageLayout& result) {
  for (LaidOutPage& page : result.pages) {
    if (page.blank) continue;
    double at = page.top;
    bool columned = false;
    std::vector<LaidOutPage::Column> slices;
    auto across = [&](double from, double to) {
      if (to - from > 0.5) slices.push_back({from, to, 0, ToCut(regions, from) - ToCut(regions, page.top), 0, false});
    };
    for (const ColumnRegion& region : regions) {
      double from = std::max(at, region.top), to = std::min(page.bottom, region.bottom);
      if (to <= from) continue;
      columned = true;
      across(at, from);
      const std::vector<Section::Column>& columns = rendered.sections[static_cast<size_t>(region.section)].columns;
      double drawn_at = ToCut(regions, from) - ToCut(regions, page.top);
      // Text goes on below the columns on this page (a continuous section
      // follows): they are balanced. Otherwise each fills the page's height.
      const PageGeometry& sheet = rendered.sections[static_cast<size_t>(page.section)].page;
      double room = rendered.PagePixels(sheet.height) - page.margin_top - page.margin_bottom - page.RepeatedHeight();
      double share = to < page.bottom - 0.5 ? (to - from) / region.count : std::max(1.0, room - drawn_at);
      double column_top = from;
      for (int c = 0; c < region.count; ++c) {
        double column_bottom = to;
        if (c + 1 < region.count) {
          // The first line that does not fit in the column's share (below its first) begins the next column.
          double limit = column_top + share + 0.5;
          auto next = std::lower_bound(lines.begin(), lines.end(), std::make_pair(column_top + 0.5, 0.0));
          next = std::find_if(next, lines.end(), [&](const auto& line) { return line.second > limit; });
          column_bottom = next == lines.end() ? to : std::clamp(next->first, column_top, to);
        }
        const Section::Column& column = columns[static_cast<size_t>(c)];
        slices.push_back({column_top, column_bottom, rendered.PagePixels(column.left), drawn_at,
                          rendered.PagePixels(column.width),
                          c > 0 && rendered.sections[static_cast<size_t>(region.section)].column_separator});
        column_top = column_bottom;
      }
      at = to;
    }
    if (!columned) continue;
    across(at, page.bottom);
    page.columns = std::move(slices);
  }
}

}  // namespace

QRectF TableBounds(const QTextTable& table, const QAbstractTextDocumentLayout& layout) {
  QRectF frame = layout.frameBoundingRect(const_cast<QTextTable*>(&table));
  double top = frame.top();
  for (int c = 0; c < table.columns(); ++c) {
    QTextTableCell cell = table.cellAt(0, c);
    if (!cell.isValid() || cell.column() != c) continue;
    QTextBlock first = cell.firstCursorPosition().block();
    top = std::min(top, layout.blockBoundingRect(first).top() - cell.format().toTableCellFormat().topPadding());
  }
  frame.moveTop(top);
  return frame;
}

std::vector<double> TableRowTops(const QTextTable& table, const QAbstractTextDocumentLayout& layout) {
  QRectF frame = TableBounds(table, layout);
  std::vector<double> tops(static_cast<size_t>(table.rows()) + 1, frame.bottom());
  tops[0] = frame.top();
  for (int r = 1; r < table.rows(); ++r) {
    for (int c = 0; c < table.columns(); ++c) {
      QTextTableCell cell = table.cellAt(r, c);
      if (!cell.isValid() || cell.row() != r) continue;
      QTextBlock first = cell.firstCursorPosition().block();
      double top = layout.blockBoundingRect(first).top() - cell.format().toTableCellFormat().topPadding();
      tops[static_cast<size_t>(r)] = std::min(tops[static_cast<size_t>(r)], top);
    }
    tops[static_cast<size_t>(r)] = std::max(tops[static_cast<size_t>(r)], tops[static_cast<size_t>(r) - 1]);
  }
  return tops;
}

std::string HeaderFooterPart(const RenderedDocument& rendered, const LaidOutPage& laid, bool header) {
  if (rendered.sections.empty()) return std::string();
  const Section& own = rendered.sections.at(static_cast<size_t>(laid.section));
  auto kind = [&](const HeaderFooterParts& parts) -> const std::string& {
    if (own.title_page && laid.in_section == 1) return parts.first;
    if (rendered.even_and_odd_headers && laid.even()) return parts.even;
    return parts.default_part;
  };
  // A section without its own takes the previous section's.
  for (int s = laid.section; s >= 0; --s) {
    const Section& section = rendered.sections[static_cast<size_t>(s)];
    const std::string& part = kind(header ? section.headers : section.footers);
    if (!part.empty()) return part;
  }
  return std::string();
}

PageLayout LayOutPages(const RenderedDocument& rendered, const QTextDocument& text, const PartHeight& part_height,
                       const NoteHeight& note_height) {
  PageLayout result;
  QAbstractTextDocumentLayout* layout = text.documentLayout();
  // Qt lays text out lazily; asking for the whole size lays all of it out.
  (void)layout->documentSize();
  std::vector<Unit> units;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (QTextBlock block = it.currentBlock(); block.isValid()) {
      AddBlock(block, units);
    } else if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      AddTable(*table, *layout, units);
    }
  }
  // Each footnote goes with the unit its reference is in (the last that starts at or before it).
  if (note_height) {
    for (const auto& [position, id] : rendered.footnotes) {
      auto after = std::upper_bound(units.begin(), units.end(), position,
                                    [](int at, const Unit& unit) { return at < unit.position; });
      if (after == units.begin()) continue;
      Unit& unit = *std::prev(after);
      double height = note_height(id, SectionOf(rendered, position));
      if (height <= 0) continue;
      unit.notes.push_back(id);
      unit.notes_height += height;
    }
  }
  // Sections in columns: the pages are cut on their columns' height.
  std::vector<ColumnRegion> regions = ColumnRegions(rendered, units);
  std::vector<std::pair<double, double>> lines;
  if (!regions.empty()) {
    for (Unit& unit : units) {
      // A row's lines, or a paragraph's line (from its text, below the space above it).
      if (unit.lines.empty()) lines.emplace_back(unit.text_top, unit.bottom);
      lines.insert(lines.end(), unit.lines.begin(), unit.lines.end());
      for (double* y : {&unit.top, &unit.bottom, &unit.text_top, &unit.repeat_top, &unit.repeat_bottom}) {
        *y = ToCut(regions, *y);
      }
      for (auto& [top, bottom] : unit.lines) top = ToCut(regions, top), bottom = ToCut(regions, bottom);
    }
    std::sort(lines.begin(), lines.end());
  }
  auto geometry = [&](int section) -> const PageGeometry& {
    return rendered.sections.empty() ? rendered.page : rendered.sections[static_cast<size_t>(section)].page;
  };

  // Numbers: on from the previous page, restarting where a section says so.
  result.section_pages.assign(std::max<size_t>(1, rendered.sections.size()), 0);
  int number = 0;
  int previous_section = -1;
  auto number_page = [&](LaidOutPage& page, int at) {
    page.number = at;
    page.in_section = ++result.section_pages[static_cast<size_t>(page.section)];
    previous_section = page.section;
    number = at;
  };
  // The margins as printed: a header (footer) taller than the room above
  // (below) the text pushes the text down (up), as Word does, leaving it at
  // least half an inch.
  auto set_margins = [&](LaidOutPage& page) {
    const PageGeometry& sheet = geometry(page.section);
    page.margin_top = rendered.PagePixels(sheet.top);
    page.margin_bottom = rendered.PagePixels(sheet.bottom);
    if (!part_height || rendered.sections.empty()) return;
    double room = rendered.PagePixels(sheet.height) - rendered.PagePixels(720);
    if (std::string part = HeaderFooterPart(rendered, page, true); !part.empty()) {
      double below_header = rendered.PagePixels(sheet.header) + part_height(part, page.section);
      page.margin_top = std::clamp(below_header, page.margin_top, std::max(page.margin_top, room - page.margin_bottom));
    }
    if (std::string part = HeaderFooterPart(rendered, page, false); !part.empty()) {
      double above_footer = rendered.PagePixels(sheet.footer) + part_height(part, page.section);
      page.margin_bottom =
          std::clamp(above_footer, page.margin_bottom, std::max(page.margin_bottom, room - page.margin_top));
    }
  };
  // Numbers `page` as the one after the last laid out, and gives it its
  // margins. A section that starts on an even (odd) page and would begin on
  // an odd (even) page number gets a blank page before it, as Word prints
  // one: the blank page belongs to the section before, with its headers and footers.
  auto open = [&](LaidOutPage& page) {
    bool first = page.section != previous_section;
    const Section* section =
        rendered.sections.empty() ? nullptr : &rendered.sections[static_cast<size_t>(page.section)];
    int at = first && section && section->number_start ? *section->number_start : number + 1;
    if (first && previous_section >= 0 && section &&
        ((section->start == wml::SectionStart::kEvenPage && at % 2 != 0) ||
         (section->start == wml::SectionStart::kOddPage && at % 2 == 0))) {
      LaidOutPage blank;
      blank.top = blank.bottom = page.top;
      blank.section = previous_section;
      blank.blank = true;
      number_page(blank, number + 1);
      set_margins(blank);
      result.pages.push_back(blank);
      if (!section->number_start) ++at;
    }
    number_page(page, at);
    set_margins(page);
  };
  auto content_height = [&](const LaidOutPage& page) {
    return std::max(1.0, rendered.PagePixels(geometry(page.section).height) - page.margin_top - page.margin_bottom -
                             page.RepeatedHeight());
  };
  // The room the footnotes of the page's units take at its foot: theirs and
  // the separator line's above them, at most half the page.
  auto notes_room = [&](const LaidOutPage& page, double notes) {
    if (notes <= 0) return 0.0;
    return std::min(notes + rendered.PagePixels(kFootnoteSeparator), content_height(page) / 2);
  };

  LaidOutPage page;
  // The first page shows the space above the text's first paragraph, which
  // Qt leaves out of the layout (it lies above the text's top).
  page.top = units.empty() ? 0 : std::min(0.0, units.front().top - units.front().text_top);
  page.section = SectionOf(rendered, units.empty() ? 0 : units.front().position);
  open(page);
  double notes = 0;  // of the units on the page so far
  auto take = [&](const Unit& unit) {
    notes += unit.notes_height;
    page.notes.insert(page.notes.end(), unit.notes.begin(), unit.notes.end());
  };
  size_t start = 0;  // the first unit on the page
  size_t i = 0;
  while (i < units.size()) {
    // A section that starts a new page has a break before its first paragraph.
    bool forced = i > start && units[i].break_before;
    double limit = page.top + content_height(page) - notes_room(page, notes + units[i].notes_height);
    bool overflows = units[i].bottom > limit && (i > start || units[i].row);
    if (!forced && !overflows) {
      take(units[i]);
      ++i;
      continue;
    }
    size_t cut = i;
    // The units before it that must stay with it on its page (a table's header rows).
    size_t back = i;
    while (back > start && units[back - 1].glued_to_next && !units[back].break_before) --back;
    // A row breaks at a line boundary: what fits stays, the rest goes on at the
    // top of the next page. One that must not break moves whole instead, unless
    // it starts the page (or only what it keeps with is above it), and so is
    // taller than one. Where no line fits, any unit that starts the page is
    // cut where the page ends.
    bool breaks_row = false;
    if (!forced && units[i].row && (!units[i].unsplit || back == start)) {
      double at = RowCut(units[i], limit);
      if (i == start && at <= page.top + 1) at = limit;
      if (at > std::max(page.top, units[i].top) + 1) {
        units[i].top = at;
        breaks_row = true;
      }
    }
    if (!forced && !breaks_row && i == start) {
      take(units[i]);
      ++i;
      continue;
    }
    // Move back over units that must stay with the one that did not fit,
    // unless that would leave the page empty.
    if (!forced && !breaks_row && back > start) cut = back;
    page.bottom = units[cut].top;
    page.row_goes_on_below = breaks_row;
    // The notes of the units that go on to the next page go with them.
    page.notes.clear();
    for (size_t u = start; u < cut; ++u)
      page.notes.insert(page.notes.end(), units[u].notes.begin(), units[u].notes.end());
    notes = 0;
    result.pages.push_back(page);
    page = LaidOutPage();
    // Text that flows onto the page starts at its top: the space above its
    // first paragraph is left at the page before (as Word and LibreOffice
    // lay out); after a page or section break that space stays.
    page.top = forced || units[cut].row ? units[cut].top : units[cut].text_top;
    page.row_goes_on_above = breaks_row;
    page.section = SectionOf(rendered, units[cut].position);
    open(page);
    // A table that goes on to this page shows its header rows again above the
    // rest, unless they would take half the page.
    const Unit& first = units[cut];
    if (first.repeat_bottom > first.repeat_top && !first.break_before) {
      page.repeat_top = first.repeat_top;
      page.repeat_bottom = first.repeat_bottom;
      if (content_height(page) < page.RepeatedHeight()) page.repeat_top = page.repeat_bottom = 0;
    }
    // The page's first unit may not fit either: a row taller than the page.
    start = i = cut;
  }
  page.bottom = units.empty() ? 0 : std::max(page.top, units.back().bottom);
  result.pages.push_back(page);
  if (!regions.empty()) {
    // Back to the text's own y.
    for (LaidOutPage& laid : result.pages) {
      laid.top = FromCut(regions, laid.top);
      laid.bottom = FromCut(regions, laid.bottom);
      laid.repeat_top = FromCut(regions, laid.repeat_top);
      laid.repeat_bottom = FromCut(regions, laid.repeat_bottom);
    }
    SliceColumns(rendered, regions, lines, result);
  }
  return result;
}

int PageLayout::PageOf(const QTextDocument& text, int text_position) const {
  QTextBlock block = text.findBlock(text_position);
  if (!block.isValid() || pages.empty()) return 0;
  double y = text.documentLayout()->blockBoundingRect(block).top();
  if (QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    // A cell's layout stands where its cell is, not where the text is.
    QTextLine line = layout->lineForTextPosition(text_position - block.position());
    if (line.isValid()) y += line.y() - layout->lineAt(0).y();
  }
  auto after =
      std::upper_bound(pages.begin(), pages.end(), y, [](double at, const LaidOutPage& page) { return at < page.top; });
  return std::max(0, static_cast<int>(after - pages.begin()) - 1);
}

QString PageNumberText(int number, const std::string& format) {
  // Page numbers are written as list numbers are; zero, negative and past a list's range, in digits.
  if (number > 0 && number <= wml::kHighestListNumber) {
    if (std::u16string text = wml::FormatListNumber(number, format); !text.empty()) {
      return QString::fromStdU16String(text);
    }
  }
  return QString::number(number);
}

PageFieldValues PageFields(const RenderedDocument& rendered, const PageLayout& layout, size_t page) {
  const LaidOutPage& laid = layout.pages.at(page);
  std::string format =
      rendered.sections.empty() ? std::string() : rendered.sections[static_cast<size_t>(laid.section)].number_format;
  return PageFieldValues{PageNumberText(laid.number, format), QString::number(layout.pages.size()),
                         QString::number(layout.section_pages.at(static_cast<size_t>(laid.section)))};
}

namespace {

QString PageFieldValue(const PageFieldValues& values, PageField field) {
  return field == PageField::kPage ? values.page : field == PageField::kPages ? values.pages : values.section_pages;
}

// Writes each page field's value over its result; returns whether any changed.
bool FillPageFields(RenderedDocument& rendered, const PageLayout& layout) {
  QTextDocument& text = *rendered.text;
  std::vector<PageFieldResult>& fields = rendered.page_fields;
  // The values first, all from the same layout.
  std::vector<QString> values;
  values.reserve(fields.size());
  for (const PageFieldResult& field : fields) {
    size_t page = static_cast<size_t>(layout.PageOf(text, field.start));
    values.push_back(PageFieldValue(PageFields(rendered, layout, page), field.field));
  }
  // Then the edits, from the last, so that the positions before each stay as they are. One
  // edit block: Qt lays the text out again once at its end, not once for every field.
  std::vector<int> growth(fields.size(), 0);
  bool changed = false;
  QTextCursor edits(&text);
  edits.beginEditBlock();
  for (size_t i = fields.size(); i-- > 0;) {
    QTextCursor cursor(&text);
    cursor.setPosition(fields[i].start);
    cursor.setPosition(fields[i].end, QTextCursor::KeepAnchor);
    if (cursor.selectedText() == values[i]) continue;
    // In the result's own format (that of its first character).
    QTextCursor first(&text);
    first.setPosition(std::min(fields[i].start + 1, fields[i].end));
    cursor.insertText(values[i], first.charFormat());
    growth[i] = static_cast<int>(values[i].size()) - (fields[i].end - fields[i].start);
    changed = true;
  }
  edits.endEditBlock();
  if (!changed) return false;
  // Positions after a field move by what the fields before them grew; one
  // inside a replaced result goes to its start.
  std::vector<int> before(fields.size() + 1, 0);  // growth of the fields before each
  for (size_t i = 0; i < fields.size(); ++i) before[i + 1] = before[i] + growth[i];
  auto shifted = [&](int position) {
    auto after = std::upper_bound(fields.begin(), fields.end(), position,
                                  [](int at, const PageFieldResult& field) { return at < field.start; });
    size_t i = static_cast<size_t>(after - fields.begin());
    if (i == 0) return position;
    const PageFieldResult& field = fields[i - 1];
    if (position > field.start && position < field.end) return field.start + before[i - 1];
    return position + (position >= field.end && position > field.start ? before[i] : before[i - 1]);
  };
  for (auto& anchor : rendered.anchors) anchor.second = shifted(anchor.second);
  for (auto& note : rendered.footnotes) note.first = shifted(note.first);
  for (Section& section : rendered.sections) section.end = shifted(section.end);
  for (size_t i = 0; i < fields.size(); ++i) {
    int length = static_cast<int>(values[i].size());
    fields[i].start += before[i];
    fields[i].end = fields[i].start + length;
  }
  return true;
}

// The blocks that column breaks start, top down (only the text's own: a cell holds none).
std::vector<QTextBlock> ColumnBreaks(const QTextDocument& text) {
  std::vector<QTextBlock> breaks;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    QTextBlock block = it.currentBlock();
    if (block.isValid() && block.blockFormat().boolProperty(kColumnBreakProperty)) breaks.push_back(block);
  }
  return breaks;
}

// Moves the first of `breaks` that does not start a column to the next one's
// top, with the room left in its column above it; returns whether one moved.
bool MoveColumnBreak(const RenderedDocument& rendered, const PageLayout& layout,
                     const std::vector<QTextBlock>& breaks) {
  for (const QTextBlock& block : breaks) {
    QTextLayout* lines = block.layout();
    if (lines == nullptr || lines->lineCount() == 0) continue;
    double y = lines->position().y() + lines->lineAt(0).y();
    auto page = std::upper_bound(layout.pages.begin(), layout.pages.end(), y,
                                 [](double at, const LaidOutPage& laid) { return at < laid.top; });
    if (page == layout.pages.begin()) continue;
    const LaidOutPage& laid = *std::prev(page);
    auto column = std::find_if(laid.columns.begin(), laid.columns.end(), [&](const LaidOutPage::Column& slice) {
      return slice.width > 0 && y >= slice.top - 0.5 && y < slice.bottom + 0.5;
    });
    if (column == laid.columns.end() || y <= column->top + 0.5) continue;
    // The column reaches down to the foot of the page's text, whatever its own text fills.
    const PageGeometry& sheet = rendered.sections[static_cast<size_t>(laid.section)].page;
    double room = rendered.PagePixels(sheet.height) - laid.margin_top - laid.margin_bottom - laid.RepeatedHeight();
    double by = column->top + room - column->at - y;
    if (by < 0.5) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(format.topMargin() + by);
    QTextCursor(block).setBlockFormat(format);
    return true;
  }
  return false;
}

// Each round moves one column break and lays the pages out again; a document
// with more breaks in columns than this keeps the rest where they fall.
constexpr int kMaxColumnBreakRounds = 16;

}  // namespace

PageLayout LayOutPagesWithFields(RenderedDocument& rendered, const PartHeight& part_height,
                                 const NoteHeight& note_height) {
  PageLayout layout = LayOutPages(rendered, *rendered.text, part_height, note_height);
  std::vector<QTextBlock> breaks = ColumnBreaks(*rendered.text);
  for (int round = 0; round < kMaxColumnBreakRounds && MoveColumnBreak(rendered, layout, breaks); ++round) {
    layout = LayOutPages(rendered, *rendered.text, part_height, note_height);
  }
  // A value of another width may move a line to the next page, and a page
  // count that changes changes NUMPAGES again: a few rounds settle it.
  for (int round = 0; round < 3 && !rendered.page_fields.empty(); ++round) {
    if (!FillPageFields(rendered, layout)) break;
    layout = LayOutPages(rendered, *rendered.text, part_height, note_height);
  }
  return layout;
}

}  // namespace word::view
