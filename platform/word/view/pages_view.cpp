#include "platform/word/view/internal/pages_view.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>

namespace word::view {

void PagesView::SetPages(PagePainter* painter, size_t count, double zoom) {
  painter_ = painter;
  count_ = count;
  zoom_ = zoom;
  Arrange();
}

void PagesView::SetZoom(double zoom) {
  zoom_ = zoom;
  Arrange();
}

void PagesView::Arrange() {
  sheets_.clear();
  double width = 0;
  for (size_t i = 0; i < count_; ++i) width = std::max(width, painter_->PageSize(i).width() * zoom_);
  double y = kGap;
  for (size_t i = 0; i < count_; ++i) {
    QSizeF size = painter_->PageSize(i) * zoom_;
    sheets_.emplace_back(QPointF(kGap + (width - size.width()) / 2, y), size);
    y += size.height() + kGap;
  }
  setFixedSize(static_cast<int>(std::ceil(width + 2 * kGap)), static_cast<int>(std::ceil(y)));
  update();
}

QRectF PagesView::SheetRect(size_t page) const { return page < sheets_.size() ? sheets_[page] : QRectF(); }

size_t PagesView::PageAt(double y) const {
  if (sheets_.empty()) return 0;
  auto after = std::upper_bound(sheets_.begin(), sheets_.end(), y,
                                [](double at, const QRectF& sheet) { return at < sheet.top(); });
  return after == sheets_.begin() ? 0 : static_cast<size_t>(after - sheets_.begin()) - 1;
}

void PagesView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), QColor(0xA0, 0xA0, 0xA0));
  if (painter_ == nullptr) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (size_t i = PageAt(event->rect().top()); i < sheets_.size(); ++i) {
    const QRectF& sheet = sheets_[i];
    if (sheet.top() > event->rect().bottom()) break;
    painter.fillRect(sheet.translated(3, 3), QColor(0x70, 0x70, 0x70));
    painter.save();
    painter.translate(sheet.topLeft());
    painter_->Paint(painter, i, zoom_);
    painter.restore();
  }
}

}  // namespace word::view
