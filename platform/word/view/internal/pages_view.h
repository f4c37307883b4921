#pragma once
// The view that shows a laid-out document as sheets one below the other with grey between
// them. It is a viewport over the sheets, not a widget as tall as they are (Qt's widgets
// stop at about 16 million pixels, some sixteen thousand pages): the scroll position is a
// place in the sheets' own coordinates, and only the sheets in view are drawn.
#include <vector>

#include <QAbstractScrollArea>

#include "platform/word/view/page_painter.h"

namespace word::view {

class PagesView : public QAbstractScrollArea {
 public:
  static constexpr int kGap = 24;  // grey around and between the sheets, in pixels

  explicit PagesView(QWidget* parent = nullptr);
  // Shows the pages of `painter` (which must outlive the view or be replaced).
  void SetPages(PagePainter* painter, size_t count, double zoom);
  void SetZoom(double zoom);
  // Where a sheet lies among the sheets (the first one's top at kGap), in pixels.
  QRectF SheetRect(size_t page) const;
  // The page drawn at height `y` among the sheets (the nearest one in a gap).
  size_t PageAt(double y) const;
  size_t PageCount() const { return count_; }
  // The height of all the sheets with the grey between them, and how far down they are
  // scrolled (the top of the view among the sheets).
  double ContentHeight() const { return height_; }
  double ScrollY() const;
  // Scrolls so that the view's top is at `y` among the sheets (kept within them).
  void ScrollToY(double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void Arrange();
  void UpdateScrollBars();

  PagePainter* painter_ = nullptr;
  size_t count_ = 0;
  double zoom_ = 1;
  std::vector<QRectF> sheets_;
  double width_ = 0, height_ = 0;
  // Pixels one step of the vertical scroll bar stands for: 1 unless the sheets are taller
  // than a scroll bar's int can count.
  double unit_ = 1;
};

}  // namespace word::view
