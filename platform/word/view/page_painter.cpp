#include "platform/word/view/page_painter.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include "platform/word/view/drawings.h"
#include "platform/word/view/internal/leader_marks.h"
#include "platform/word/view/internal/qt_formats.h"
#include "platform/word/view/tab_stops.h"

namespace word::view {

PagePainter::PagePainter(const ViewedDocument& document, const RenderedDocument& rendered, const PageLayout& layout)
    : document_(document), rendered_(rendered), layout_(layout) {
  // The pictures are drawn with the room around them and the text boxes' text.
  DrawingObjects::Install(*rendered_.text);
  FindLeaders();
  IndexItems();
  placed_.resize(layout_.pages.size());
  for (size_t i = 0; i < rendered_.placed_drawings.size(); ++i) {
    const QTextCursor& anchor = rendered_.placed_drawings[i].anchor;
    if (anchor.isNull() || layout_.pages.empty()) continue;
    int page = layout_.PageOf(*rendered_.text, anchor.position());
    if (page >= 0 && static_cast<size_t>(page) < placed_.size()) placed_[static_cast<size_t>(page)].push_back(i);
  }
}

void PagePainter::IndexItems() {
  QAbstractTextDocumentLayout* layout = rendered_.text->documentLayout();
  double reach = 0;
  for (QTextFrame::iterator it = rendered_.text->rootFrame()->begin(); !it.atEnd(); ++it) {
    Item item;
    if (QTextBlock block = it.currentBlock(); block.isValid()) {
      item.block = block;
      item.bounds = layout->blockBoundingRect(block);
    } else if (QTextFrame* frame = it.currentFrame()) {
      item.frame = frame;
      item.bounds = layout->frameBoundingRect(frame);
      if (auto* table = qobject_cast<QTextTable*>(frame)) {
        item.bounds = TableBounds(*table, *layout);
        double border = 0;
        for (int r = 0; r < table->rows(); ++r) {
          for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCellFormat cell = table->cellAt(r, c).format().toTableCellFormat();
            border = std::max({border, cell.topBorder(), cell.leftBorder(), cell.bottomBorder(), cell.rightBorder()});
          }
        }
        item.border = border;
      }
    } else {
      continue;
    }
    reach = std::max(reach, item.bounds.bottom());
    item.reach = reach;
    items_.push_back(item);
  }
}

PagePainter::~PagePainter() = default;

QSizeF PagePainter::PageSize(size_t page) const {
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(layout_.pages.at(page).section)).page;
  return QSizeF(rendered_.PagePixels(geometry.width), rendered_.PagePixels(geometry.height));
}

// Qt draws no tab leaders: each tab that ends at a stop with a leader gets a
// row of the leader's character across the room the tab takes.
void PagePainter::FindLeaders() {
  const QTextDocument& text = *rendered_.text;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(kLeaderTabsProperty)) continue;
    QList<QVariant> stops = format.property(kLeaderTabsProperty).toList();
    QTextLayout* layout = block.layout();
    if (layout == nullptr) continue;
    QString content = block.text();
    if (std::count(content.begin(), content.end(), u'\t') > kMaxLeaderTabs) continue;
    // The stops in order, and the marks of those with leaders: a paragraph of many tabs
    // finds each tab's stop by a search, not a scan.
    std::vector<double> all;
    for (const QTextOption::Tab& tab : format.tabPositions()) all.push_back(tab.position);
    std::sort(all.begin(), all.end());
    std::vector<std::pair<double, QChar>> marks;
    for (qsizetype s = 0; s + 1 < stops.size(); s += 2) marks.emplace_back(stops[s].toDouble(), stops[s + 1].toChar());
    // The last leader given for a stop wins.
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < content.size(); ++i) {
      if (content[i] != u'\t') continue;
      QTextLine line = layout->lineForTextPosition(i);
      if (!line.isValid()) continue;
      double left = line.cursorToX(i), right = line.cursorToX(i + 1);
      if (right - left < 2) continue;
      // The stop the tab went to: the first beyond where it starts.
      double from = left - format.leftMargin();
      auto stop = std::upper_bound(all.begin(), all.end(), from + 0.5);
      if (stop == all.end()) continue;
      QChar mark;
      // The leaders given within half a pixel of the stop, the last of them.
      auto near = std::lower_bound(marks.begin(), marks.end(), *stop - 0.5,
                                   [](const auto& m, double at) { return m.first <= at; });
      for (; near != marks.end() && near->first < *stop + 0.5; ++near) mark = near->second;
      if (mark.isNull()) continue;
      QTextCursor at(block);
      at.setPosition(block.position() + i + 1);
      QPointF origin = layout->position();
      // The text was laid out at the screen's resolution, and a printer or a PDF writer
      // would take the font's points at its own: in pixels, the marks stay the text's size.
      QFont font = at.charFormat().font();
      font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
      // A leader is drawn as one run of marks (DrawLeaders): without kerning they stand
      // exactly one advance apart.
      font.setKerning(false);
      leaders_.push_back(
          Leader{origin.x() + left, origin.x() + right, origin.y() + line.y() + line.ascent(), mark, font});
    }
  }
  std::sort(leaders_.begin(), leaders_.end(), [](const Leader& a, const Leader& b) { return a.baseline < b.baseline; });
}

std::string PagePainter::PartFor(size_t page, bool header) const {
  return HeaderFooterPart(rendered_, layout_.pages.at(page), header);
}

namespace {

// Stand-ins for the page values while a part is laid out once for every page: characters
// of the private use area, which no field result holds.
constexpr char16_t kPageMark = 0xE000, kPagesMark = 0xE001, kSectionPagesMark = 0xE002;

double TextWidth(const RenderedDocument& rendered, const PageGeometry& geometry) {
  return rendered.PagePixels(geometry.width - geometry.left - geometry.right);
}

// Writes `values` over the stand-ins in `text`, each in the stand-in's own format.
void FillPageValues(QTextDocument& text, const PageFieldValues& values) {
  QTextCursor edits(&text);
  edits.beginEditBlock();
  for (char16_t mark : {kPageMark, kPagesMark, kSectionPagesMark}) {
    const QString& value = mark == kPageMark ? values.page : mark == kPagesMark ? values.pages : values.section_pages;
    for (QTextCursor found = text.find(QString(QChar(mark))); !found.isNull();
         found = text.find(QString(QChar(mark)), found)) {
      const QTextCharFormat format = found.charFormat();
      found.insertText(value, format);
    }
  }
  edits.endEditBlock();
}

// Removes what of a laid-out header (footer) lies beyond `kept` pixels from its top
// (bottom): a part taller than the sheet is drawn cut by the sheet's edge, and its hidden
// rest is laid out and drawn for no page. The cut falls between top-level paragraphs.
void CutToSheet(QTextDocument& text, double kept, bool header) {
  QAbstractTextDocumentLayout* layout = text.documentLayout();
  const double height = layout->documentSize().height();
  if (height <= kept) return;
  // The paragraphs of the top level (not in tables), top down.
  std::vector<QTextBlock> blocks;
  for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (it.currentBlock().isValid()) blocks.push_back(it.currentBlock());
  }
  QTextCursor cut(&text);
  if (header) {
    // From the first paragraph below what is kept to the end.
    auto below = std::find_if(blocks.begin(), blocks.end(),
                              [&](const QTextBlock& block) { return layout->blockBoundingRect(block).top() > kept; });
    if (below == blocks.end()) return;
    cut.setPosition(below->position());
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  } else {
    // From the start to the first paragraph that reaches into what is kept.
    auto into = std::find_if(blocks.begin(), blocks.end(), [&](const QTextBlock& block) {
      return layout->blockBoundingRect(block).bottom() >= height - kept;
    });
    if (into == blocks.end() || into->position() == 0) return;
    cut.setPosition(into->position(), QTextCursor::KeepAnchor);
  }
  cut.removeSelectedText();
}

}  // namespace

PartHeight MeasureHeadersAndFooters(const ViewedDocument& document, const RenderedDocument& rendered) {
  // By part and text width: sections of one width share their parts' heights.
  auto heights = std::make_shared<std::map<std::pair<std::string, double>, double>>();
  return [&document, &rendered, heights](const std::string& part, int section) {
    const double width = TextWidth(rendered, rendered.sections.at(static_cast<size_t>(section)).page);
    auto key = std::make_pair(part, width);
    auto known = heights->find(key);
    if (known != heights->end()) return known->second;
    // The page values change a line's width, hardly ever its height.
    std::unique_ptr<QTextDocument> text = RenderHeaderFooter(document, part, rendered, PageFieldValues{"1", "1", "1"});
    double height = 0;
    if (text) {
      text->setTextWidth(width);
      height = text->size().height();
    }
    return heights->emplace(key, height).first->second;
  };
}

struct LaidFootnotes {
  RenderedFootnotes rendered;
  std::map<std::string, std::pair<double, double>> places;  // each note's top and bottom in their text
};

namespace {

std::shared_ptr<const LaidFootnotes> LayOutFootnotes(const ViewedDocument& document, const RenderedDocument& rendered,
                                                     double width) {
  auto laid = std::make_shared<LaidFootnotes>();
  laid->rendered = RenderFootnotes(document, rendered);
  if (!laid->rendered.text) return laid;
  QTextDocument& text = *laid->rendered.text;
  text.setTextWidth(width);
  QAbstractTextDocumentLayout* layout = text.documentLayout();
  for (const auto& [id, range] : laid->rendered.notes) {
    double top = layout->blockBoundingRect(text.findBlock(range.first)).top();
    double bottom = layout->blockBoundingRect(text.findBlock(range.second)).bottom();
    if (bottom > top) laid->places.emplace(id, std::make_pair(top, bottom));
  }
  return laid;
}

}  // namespace

NoteHeight MeasureFootnotes(const ViewedDocument& document, const RenderedDocument& rendered) {
  auto by_width = std::make_shared<std::map<double, std::shared_ptr<const LaidFootnotes>>>();
  return [&document, &rendered, by_width](const std::string& id, int section) {
    const double width = TextWidth(rendered, rendered.sections.at(static_cast<size_t>(section)).page);
    auto [laid, added] = by_width->try_emplace(width);
    if (added) laid->second = LayOutFootnotes(document, rendered, width);
    auto place = laid->second->places.find(id);
    return place == laid->second->places.end() ? 0.0 : place->second.second - place->second.first;
  };
}

void PagePainter::DrawFootnotes(QPainter& painter, const LaidOutPage& laid, double left, double bottom) {
  if (laid.notes.empty()) return;
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(laid.section)).page;
  const double width = TextWidth(rendered_, geometry);
  auto [found, added] = footnotes_.try_emplace(width);
  if (added) found->second = LayOutFootnotes(document_, rendered_, width);
  const LaidFootnotes& notes = *found->second;
  std::vector<std::pair<double, double>> places;
  double height = 0;
  for (const std::string& id : laid.notes) {
    if (auto place = notes.places.find(id); place != notes.places.end()) {
      places.push_back(place->second);
      height += place->second.second - place->second.first;
    }
  }
  if (places.empty()) return;
  // At most the room the layout left them: half the page's text, less the line above them.
  const double room = (bottom - laid.margin_top - laid.RepeatedHeight()) / 2 - rendered_.PagePixels(kFootnoteSeparator);
  double y = bottom - std::clamp(height, 0.0, std::max(0.0, room));
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1.0, rendered_.PagePixels(10))));
  const double rule = y - rendered_.PagePixels(kFootnoteSeparator) / 2;
  painter.drawLine(QPointF(left, rule), QPointF(left + width / 3, rule));
  painter.restore();
  for (const auto& [top, end] : places) {
    if (y >= bottom - 0.5) break;
    painter.save();
    painter.translate(left, y - top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(-left, top, rendered_.PagePixels(geometry.width), std::min(end, top + bottom - y) - top);
    painter.setClipRect(context.clip);
    notes.rendered.text->documentLayout()->draw(&painter, context);
    painter.restore();
    y += end - top;
  }
}

QTextDocument* PagePainter::HeaderFooter(const std::string& part, size_t page, bool header) {
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(layout_.pages[page].section)).page;
  const double width = TextWidth(rendered_, geometry);
  // Built and laid out once per part and width, with stand-ins for the page values.
  auto [base, added] = parts_.try_emplace(std::make_tuple(part, width, header));
  PartText& laid = base->second;
  if (added) {
    laid.text = RenderHeaderFooter(
        document_, part, rendered_,
        PageFieldValues{QString(QChar(kPageMark)), QString(QChar(kPagesMark)), QString(QChar(kSectionPagesMark))});
    if (laid.text) {
      DrawingObjects::Install(*laid.text);  // its pictures with their text boxes' text
      laid.text->setTextWidth(width);
      // The sheet, and a little more: the values written in may move the lines.
      CutToSheet(*laid.text, 1.25 * rendered_.PagePixels(geometry.height), header);
      const QString all = laid.text->toRawText();
      laid.shows_values = std::any_of(all.begin(), all.end(), [](QChar c) {
        return c == QChar(kPageMark) || c == QChar(kPagesMark) || c == QChar(kSectionPagesMark);
      });
    }
  }
  if (!laid.text || !laid.shows_values) return laid.text.get();
  // A part that shows the page's values: a copy of the laid-out part with them written in,
  // the last few kept (the window draws a few pages again and again, a PDF each once).
  PageFieldValues values = PageFields(rendered_, layout_, page);
  auto key = std::make_tuple(part, width, header, values.page, values.pages, values.section_pages);
  auto found = filled_.find(key);
  if (found == filled_.end()) {
    constexpr size_t kKeptFilled = 16;
    if (filled_.size() >= kKeptFilled) filled_.clear();
    std::unique_ptr<QTextDocument> text(laid.text->clone());
    text->setTextWidth(width);
    FillPageValues(*text, values);
    found = filled_.emplace(key, std::move(text)).first;
  }
  return found->second.get();
}

// A row broken across pages is closed at the page's end and opened again at
// the next page's top: each of its cells draws its bottom (top) border there;
// below repeated header rows, theirs closes it.
void PagePainter::DrawCutBorders(QPainter& painter, const QTextTable& table, double y, bool top) const {
  QAbstractTextDocumentLayout* layout = rendered_.text->documentLayout();
  std::vector<double> rows = TableRowTops(table, *layout);
  for (int r = 0; r < table.rows(); ++r) {
    for (int c = 0; c < table.columns(); ++c) {
      QTextTableCell cell = table.cellAt(r, c);
      if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
      // Only a cell the cut goes through, not one that ends or starts there.
      double cell_top = rows[static_cast<size_t>(r)];
      double cell_bottom = rows[static_cast<size_t>(std::min(r + cell.rowSpan(), table.rows()))];
      if (y <= cell_top + 0.5 || y >= cell_bottom - 0.5) continue;
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      double width = top ? format.topBorder() : format.bottomBorder();
      QTextFrameFormat::BorderStyle style = top ? format.topBorderStyle() : format.bottomBorderStyle();
      if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) continue;
      QRectF content = layout->blockBoundingRect(cell.firstCursorPosition().block());
      double left = content.left() - format.leftPadding(), right = content.right() + format.rightPadding();
      QPen pen(top ? format.topBorderBrush() : format.bottomBorderBrush(), width);
      pen.setCapStyle(Qt::FlatCap);
      if (style == QTextFrameFormat::BorderStyle_Dotted) pen.setStyle(Qt::DotLine);
      if (style == QTextFrameFormat::BorderStyle_Dashed) pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      double at = top ? y + width / 2 : y - width / 2;
      painter.drawLine(QPointF(left, at), QPointF(right, at));
    }
  }
}

// A line draws the pictures in it, not those floating beside the text
// (QTextLine leaves them to the document's layout): each is drawn on the page
// its top is on, where the layout has placed it, and whole.
void PagePainter::DrawFloats(QPainter& painter, const QTextBlock& block, const QRectF& slice) const {
  QTextDocument* text = rendered_.text.get();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    QTextCharFormat format = it.fragment().charFormat();
    if (!format.isImageFormat()) continue;
    auto* frame = qobject_cast<QTextFrame*>(text->objectForFormat(format));
    if (frame == nullptr || frame->frameFormat().position() == QTextFrameFormat::InFlow) continue;
    QRectF place = text->documentLayout()->frameBoundingRect(frame);
    if (place.isEmpty() || place.top() < slice.top() - 0.5 || place.top() >= slice.bottom() - 0.5) continue;
    // Whole, though it reaches below the slice's last line.
    painter.save();
    painter.setClipping(false);
    PaintDrawing(painter, place, *text, format);
    painter.restore();
  }
}

PageAreas PagePainter::AreasOf(size_t page, const QTextCursor& anchor, std::optional<QPointF> part_origin) const {
  const LaidOutPage& laid = layout_.pages.at(page);
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(laid.section)).page;
  const QSizeF size = PageSize(page);
  const double left = rendered_.PagePixels(geometry.left);
  PageAreas areas;
  areas.page = QRectF(QPointF(0, 0), size);
  areas.margin = QRectF(left, laid.margin_top, size.width() - left - rendered_.PagePixels(geometry.right),
                        size.height() - laid.margin_top - laid.margin_bottom);
  const QTextBlock block = anchor.block();
  QTextLayout* lines = block.layout();
  const QRectF bounds = anchor.document()->documentLayout()->blockBoundingRect(block);
  const int in_block = anchor.position() - block.position();
  QTextLine line = lines != nullptr ? lines->lineForTextPosition(in_block) : QTextLine();
  const double line_top = bounds.top() + (line.isValid() ? line.y() : 0);
  // The slice of the page the anchor's line is drawn in, and where the page draws it (as Paint does).
  std::vector<LaidOutPage::Column> slices = laid.columns;
  if (slices.empty()) slices.push_back({laid.top, laid.bottom, 0, 0});
  LaidOutPage::Column slice = slices.front();
  for (const LaidOutPage::Column& column : slices) {
    if (line_top >= column.top - 0.5 && line_top < column.bottom) slice = column;
  }
  if (part_origin) slice = {-1e9, 1e9, 0, 0};  // a header or footer: its own text, across the margins
  const double dx = part_origin ? part_origin->x() : left + slice.left;
  const double dy = part_origin ? part_origin->y() : laid.margin_top + laid.RepeatedHeight() + slice.at - slice.top;
  areas.column = slice.width > 0 ? QRectF(dx, areas.margin.top(), slice.width, areas.margin.height()) : areas.margin;
  const double first_line = bounds.top() + (lines != nullptr && lines->lineCount() > 0 ? lines->lineAt(0).y() : 0);
  // A paragraph begun on an earlier page counts from this page's text.
  areas.paragraph_top = dy + std::max(first_line, slice.top);
  if (line.isValid()) {
    areas.line = QRectF(dx + bounds.left() + line.x(), dy + line_top, line.width(), line.height());
    areas.character_x = dx + bounds.left() + line.cursorToX(in_block);
  } else {
    areas.line = QRectF(areas.column.left(), areas.paragraph_top, areas.column.width(), 0);
    areas.character_x = areas.column.left();
  }
  return areas;
}

void PagePainter::DrawPlaced(QPainter& painter, size_t page, bool behind_text) const {
  if (page >= placed_.size()) return;
  for (size_t index : placed_[page]) {
    const PlacedDrawing& drawing = rendered_.placed_drawings[index];
    if (drawing.behind_text != behind_text) continue;
    QRectF place = PlaceAmong(AreasOf(page, drawing.anchor), drawing.horizontal, drawing.vertical, drawing.width,
                              drawing.height, rendered_.pixels_per_inch);
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), PageSize(page)));  // nothing beyond the sheet
    PaintDrawing(painter, place, *rendered_.text, drawing.image);
    painter.restore();
  }
}

double PagePainter::PartTop(size_t page, bool header, double height) const {
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(layout_.pages.at(page).section)).page;
  return header ? rendered_.PagePixels(geometry.header)
                : PageSize(page).height() - rendered_.PagePixels(geometry.footer) - height;
}

void PagePainter::DrawPartDrawings(QPainter& painter, size_t page) {
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(layout_.pages.at(page).section)).page;
  for (bool header : {true, false}) {
    std::string part = PartFor(page, header);
    if (part.empty()) continue;
    QTextDocument* drawn = HeaderFooter(part, page, header);
    if (drawn == nullptr) continue;
    // The drawings are the part's as laid out once (a copy with the page's values has none).
    auto base = parts_.find(std::make_tuple(part, TextWidth(rendered_, geometry), header));
    if (base == parts_.end() || !base->second.text) continue;
    DrawingObjects* objects = DrawingObjects::Find(*base->second.text);
    if (objects == nullptr) continue;
    const QPointF origin(rendered_.PagePixels(geometry.left), PartTop(page, header, drawn->size().height()));
    for (const PlacedDrawing& drawing : objects->Placed()) {
      QRectF place = PlaceAmong(AreasOf(page, drawing.anchor, origin), drawing.horizontal, drawing.vertical,
                                drawing.width, drawing.height, rendered_.pixels_per_inch);
      painter.save();
      painter.setClipRect(QRectF(QPointF(0, 0), PageSize(page)));
      PaintDrawing(painter, place, *base->second.text, drawing.image);
      painter.restore();
    }
  }
}

// Only the lines of the slice are drawn: a paragraph split over two pages
// would otherwise be drawn whole on both, hidden by the clip on the screen
// but there twice in a PDF's text. Tables are drawn by Qt, clipped to the slice
// (a row breaks between two lines of its cells).
void PagePainter::DrawSlice(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context, bool cut_top,
                            bool cut_bottom) const {
  QAbstractTextDocumentLayout* layout = rendered_.text->documentLayout();
  const QRectF& slice = context.clip;
  // Every item before the first that reaches the slice ends above it.
  auto first = std::lower_bound(items_.begin(), items_.end(), slice.top(),
                                [](const Item& item, double top) { return item.reach < top; });
  for (auto item = first; item != items_.end() && item->bounds.top() <= slice.bottom(); ++item) {
    const QRectF& bounds = item->bounds;
    if (bounds.bottom() < slice.top()) continue;
    if (const QTextBlock& block = item->block; block.isValid()) {
      QTextLayout* lines = block.layout();
      if (lines == nullptr) continue;
      QTextBlockFormat format = block.blockFormat();
      if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        painter.fillRect(bounds.intersected(slice), format.background());
      }
      for (int i = 0; i < lines->lineCount(); ++i) {
        QTextLine line = lines->lineAt(i);
        double top = lines->position().y() + line.y();
        // A line belongs to the page its top is on.
        if (top < slice.top() - 0.5 || top >= slice.bottom() - 0.5) continue;
        line.draw(&painter, lines->position());
      }
      DrawFloats(painter, block, slice);
    } else {
      QAbstractTextDocumentLayout::PaintContext part = context;
      part.clip = bounds.intersected(slice);
      // A table that only touches the slice is not on it: Qt takes an empty
      // clip for none and would draw all of it, hidden, into a PDF's text.
      if (part.clip.height() <= 1) continue;
      painter.save();
      // Nothing stands beside a table, and its outer borders lie around its frame: the
      // painter lets them show, while Qt still draws only what `part.clip` reaches.
      const double around = 2 * item->border;
      painter.setClipRect(
          QRectF(slice.left(), bounds.top() - around, slice.width(), bounds.height() + around).intersected(slice));
      // Qt draws a line that only touches the clip: one ending at the slice's
      // top or starting at its bottom would be there, hidden, in a PDF's text.
      part.clip.adjust(0, 0.5, 0, -0.5);
      auto* table = qobject_cast<QTextTable*>(item->frame);
      if (table != nullptr)
        DrawTable(painter, *table, part);
      else
        layout->draw(&painter, part);
      if (table != nullptr) {
        if (cut_top && bounds.top() < slice.top() && slice.top() < bounds.bottom())
          DrawCutBorders(painter, *table, slice.top(), true);
        if (cut_bottom && bounds.top() < slice.bottom() && slice.bottom() < bounds.bottom())
          DrawCutBorders(painter, *table, slice.bottom(), false);
      }
      painter.restore();
    }
  }
}

void PagePainter::DrawTable(QPainter& painter, QTextTable& table,
                            const QAbstractTextDocumentLayout::PaintContext& context) const {
  QAbstractTextDocumentLayout* layout = rendered_.text->documentLayout();
  const QList<QVariant> cut = table.format().property(kCutRowsProperty).toList();
  if (cut.isEmpty()) {
    layout->draw(&painter, context);
    return;
  }
  // A shortened row's cells hold text below its foot, which Qt would draw over
  // the rows under it. Outside those rows their cells' text is drawn
  // transparent; within them, all is drawn, cut at the row's edges.
  const std::vector<double> tops = TableRowTops(table, *layout);
  QAbstractTextDocumentLayout::PaintContext hidden = context;
  QPainterPath rows;
  for (const QVariant& index : cut) {
    const int r = index.toInt();
    if (r < 0 || static_cast<size_t>(r) + 1 >= tops.size()) continue;
    rows.addRect(QRectF(context.clip.left() - 1e4, tops[r], context.clip.width() + 2e4, tops[r + 1] - tops[r]));
    for (int c = 0; c < table.columns(); ++c) {
      QTextTableCell cell = table.cellAt(r, c);
      if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
      QAbstractTextDocumentLayout::Selection text;
      text.cursor = QTextCursor(rendered_.text.get());
      text.cursor.setPosition(cell.firstPosition());
      text.cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
      text.format.setForeground(Qt::transparent);
      hidden.selections.append(text);
    }
  }
  QPainterPath around;
  around.addRect(painter.clipBoundingRect());
  painter.save();
  painter.setClipPath(around.subtracted(rows), Qt::IntersectClip);
  layout->draw(&painter, hidden);
  painter.restore();
  for (const QVariant& index : cut) {
    const int r = index.toInt();
    if (r < 0 || static_cast<size_t>(r) + 1 >= tops.size()) continue;
    QAbstractTextDocumentLayout::PaintContext row = context;
    row.clip =
        context.clip.intersected(QRectF(context.clip.left(), tops[r], context.clip.width(), tops[r + 1] - tops[r]));
    if (row.clip.height() <= 1) continue;
    painter.save();
    painter.setClipRect(
        QRectF(painter.clipBoundingRect().left(), tops[r], painter.clipBoundingRect().width(), tops[r + 1] - tops[r]),
        Qt::IntersectClip);
    layout->draw(&painter, row);
    painter.restore();
  }
}

void PagePainter::DrawLeaders(QPainter& painter, double top, double bottom) const {
  auto first = std::lower_bound(leaders_.begin(), leaders_.end(), top,
                                [](const Leader& leader, double y) { return leader.baseline < y; });
  for (auto leader = first; leader != leaders_.end() && leader->baseline <= bottom; ++leader) {
    QFontMetricsF metrics(leader->font);
    double step = metrics.horizontalAdvance(leader->mark);
    if (step <= 0) continue;
    const LeaderMarks marks = PlaceLeaderMarks(leader->left, leader->right, step);
    if (marks.count == 0) continue;
    // One run of marks, not one text item a mark: a page of contents lines holds thousands
    // of them, and a PDF writes each item with its own font and position.
    painter.setFont(leader->font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(marks.first_x, leader->baseline), QString(marks.count, leader->mark));
  }
}

// A line halfway between two columns, as tall as the taller of them (w:sep).
void PagePainter::DrawColumnRules(QPainter& painter, const LaidOutPage& laid, double left, double top) const {
  for (size_t c = 1; c < laid.columns.size(); ++c) {
    const LaidOutPage::Column& before = laid.columns[c - 1];
    const LaidOutPage::Column& column = laid.columns[c];
    if (!column.rule_before) continue;
    double x = left + (before.left + before.width + column.left) / 2;
    double height = std::max(before.bottom - before.top, column.bottom - column.top);
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, rendered_.PagePixels(10))));
    painter.drawLine(QPointF(x, top + column.at), QPointF(x, top + column.at + height));
    painter.restore();
  }
}

void PagePainter::Paint(QPainter& painter, size_t page, double scale) {
  const LaidOutPage& laid = layout_.pages.at(page);
  const PageGeometry& geometry = rendered_.sections.at(static_cast<size_t>(laid.section)).page;
  QSizeF size = PageSize(page);
  painter.save();
  painter.scale(scale, scale);
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  DrawPartDrawings(painter, page);
  DrawPlaced(painter, page, true);
  double left = rendered_.PagePixels(geometry.left);
  double top = laid.margin_top;
  // The text's x of 0, left of the margin by as far as its paragraphs reach into it.
  const double text_left = left - rendered_.reach_left;
  const double reach = rendered_.reach_left + rendered_.reach_right;

  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  if (laid.RepeatedHeight() > 0) {
    painter.save();
    painter.translate(text_left, top - laid.repeat_top);
    QAbstractTextDocumentLayout::PaintContext repeated = context;
    repeated.clip = QRectF(-text_left, laid.repeat_top, size.width(), laid.RepeatedHeight());
    painter.setClipRect(repeated.clip);
    DrawSlice(painter, repeated);
    painter.restore();
    top += laid.RepeatedHeight();
  }
  // One slice of the text, or one to each column.
  std::vector<LaidOutPage::Column> slices = laid.columns;
  if (slices.empty()) slices.push_back({laid.top, laid.bottom, 0, 0});
  for (size_t c = 0; c < slices.size(); ++c) {
    const LaidOutPage::Column& slice = slices[c];
    painter.save();
    painter.translate(text_left + slice.left, top + slice.at - slice.top);
    // A column shows what lies within it; a slice across the text all of its width.
    context.clip = slice.width > 0 ? QRectF(0, slice.top, slice.width + reach, slice.bottom - slice.top)
                                   : QRectF(-text_left, slice.top, size.width(), slice.bottom - slice.top);
    painter.setClipRect(context.clip);
    DrawSlice(painter, context, c == 0 && laid.row_goes_on_above && laid.RepeatedHeight() <= 0,
              c + 1 == slices.size() && laid.row_goes_on_below);
    DrawLeaders(painter, slice.top, slice.bottom);
    painter.restore();
  }
  DrawColumnRules(painter, laid, left, top);
  DrawFootnotes(painter, laid, left, size.height() - laid.margin_bottom);

  for (bool header : {true, false}) {
    std::string part = PartFor(page, header);
    if (part.empty()) continue;
    QTextDocument* text = HeaderFooter(part, page, header);
    if (text == nullptr) continue;
    double height = text->size().height();
    double y = PartTop(page, header, height);
    painter.save();
    painter.translate(left, y);
    QAbstractTextDocumentLayout::PaintContext part_context;
    part_context.palette.setColor(QPalette::Text, Qt::black);
    // What lies beyond the sheet is not drawn.
    part_context.clip =
        QRectF(-left, 0, size.width(), height).intersected(QRectF(-left, -y, size.width(), size.height()));
    text->documentLayout()->draw(&painter, part_context);
    painter.restore();
  }
  DrawPlaced(painter, page, false);
  painter.restore();
}

}  // namespace word::view
