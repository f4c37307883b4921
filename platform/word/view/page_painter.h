#pragma once
// Draws one printed page of a laid-out document: the sheet, its slice of the
// text, the tab leaders in it, and the section's header and footer with the
// page's numbers. The window, the PDF export and the printer all draw with it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QTextBlock>

#include "platform/word/view/page_layout.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/view/viewed_document.h"

class QPainter;
class QTextTable;

namespace word::view {

// Measures headers and footers for LayOutPages, each part once per text width.
// `document` and `rendered` must outlive the result.
PartHeight MeasureHeadersAndFooters(const ViewedDocument& document, const RenderedDocument& rendered);
// Measures footnotes for LayOutPages, each note once per text width, as the painter draws them.
// `document` and `rendered` must outlive the result.
NoteHeight MeasureFootnotes(const ViewedDocument& document, const RenderedDocument& rendered);

// The document's footnotes laid out at one text width (page_painter.cpp).
struct LaidFootnotes;

class PagePainter {
 public:
  // All three must outlive the painter.
  PagePainter(const ViewedDocument& document, const RenderedDocument& rendered, const PageLayout& layout);
  ~PagePainter();

  // The sheet of `page` in the text's pixels (100 %).
  QSizeF PageSize(size_t page) const;
  // Draws `page` with its top left corner at the painter's origin, `scale`
  // times the text's pixels.
  void Paint(QPainter& painter, size_t page, double scale);
  // The header or footer part `page` shows; empty for none.
  std::string HeaderPart(size_t page) const { return PartFor(page, true); }
  std::string FooterPart(size_t page) const { return PartFor(page, false); }

 private:
  struct Leader {
    double left = 0, right = 0, baseline = 0;
    QChar mark;
    QFont font;
  };
  std::string PartFor(size_t page, bool header) const;
  // `table` within `context.clip`, the rows cut to their height drawn within their edges.
  void DrawTable(QPainter& painter, QTextTable& table, const QAbstractTextDocumentLayout::PaintContext& context) const;
  // The tab leaders whose baselines lie in [top, bottom] of the text.
  void DrawLeaders(QPainter& painter, double top, double bottom) const;
  void DrawColumnRules(QPainter& painter, const LaidOutPage& laid, double left, double top) const;
  QTextDocument* HeaderFooter(const std::string& part, size_t page, bool header);
  // The footnotes of `laid`, with the line above them, at the foot of its text.
  void DrawFootnotes(QPainter& painter, const LaidOutPage& laid, double left, double bottom);
  void FindLeaders();
  void IndexItems();
  // `cut_top` (`cut_bottom`): the slice's top (bottom) goes through a row
  // broken across pages, to be closed there by a border.
  void DrawSlice(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context, bool cut_top = false,
                 bool cut_bottom = false) const;
  void DrawCutBorders(QPainter& painter, const QTextTable& table, double y, bool top) const;
  void DrawFloats(QPainter& painter, const QTextBlock& block, const QRectF& slice) const;
  // The floating drawings without wrapping anchored on `page`: those behind the text or those in front.
  void DrawPlaced(QPainter& painter, size_t page, bool behind_text) const;
  // What the position of a drawing anchored at `anchor` on `page` is measured from; for a
  // header's or footer's drawing, `part_origin` is where the part's text is drawn.
  PageAreas AreasOf(size_t page, const QTextCursor& anchor, std::optional<QPointF> part_origin = {}) const;
  // The floating drawings without wrapping of the header and footer `page` shows: under the
  // page's text, as Word draws what its headers and footers hold.
  void DrawPartDrawings(QPainter& painter, size_t page);
  // Where a header (footer) part of `height` is drawn on `page`: its top.
  double PartTop(size_t page, bool header, double height) const;

  const ViewedDocument& document_;
  const RenderedDocument& rendered_;
  const PageLayout& layout_;
  std::vector<Leader> leaders_;  // by baseline
  // The blocks and tables of the text's top level, where they lie, so that
  // drawing a page looks at its own only, not at every one before it.
  struct Item {
    QTextBlock block;  // or, when not valid, the table's frame
    QTextFrame* frame = nullptr;
    QRectF bounds;
    double reach = 0;  // the lowest bottom of this item and all before it
    // A table's widest cell border: Qt draws the outer edges of collapsed borders
    // outside the frame's bounding rectangle.
    double border = 0;
  };
  std::vector<Item> items_;
  std::vector<std::vector<size_t>> placed_;  // by page, the placed drawings anchored on it
  // Headers and footers laid out once by part, text width and kind, cut to the sheet, with
  // stand-ins where they show page values; and the last few of those with a page's values.
  struct PartText {
    std::unique_ptr<QTextDocument> text;
    bool shows_values = false;
  };
  std::map<std::tuple<std::string, double, bool>, PartText> parts_;
  std::map<std::tuple<std::string, double, bool, QString, QString, QString>, std::unique_ptr<QTextDocument>> filled_;
  // The footnotes laid out by text width.
  std::map<double, std::shared_ptr<const LaidFootnotes>> footnotes_;
};

}  // namespace word::view
