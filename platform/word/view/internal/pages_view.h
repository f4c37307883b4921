#pragma once
// The widget that shows a laid-out document as sheets one below the other
// with grey between them, drawing only the sheets in view.
#include <vector>

#include <QWidget>

#include "platform/word/view/page_painter.h"

namespace word::view {

class PagesView : public QWidget {
 public:
  static constexpr int kGap = 24;  // grey around and between the sheets, in pixels

  explicit PagesView(QWidget* parent = nullptr) : QWidget(parent) {}
  // Shows the pages of `painter` (which must outlive the view or be replaced).
  void SetPages(PagePainter* painter, size_t count, double zoom);
  void SetZoom(double zoom);
  // Where a sheet is drawn in this widget.
  QRectF SheetRect(size_t page) const;
  // The page drawn at height `y` of this widget (the nearest one in a gap).
  size_t PageAt(double y) const;
  size_t PageCount() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Arrange();

  PagePainter* painter_ = nullptr;
  size_t count_ = 0;
  double zoom_ = 1;
  std::vector<QRectF> sheets_;
};

}  // namespace word::view
