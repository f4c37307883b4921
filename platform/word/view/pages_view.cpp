#include "platform/word/view/internal/pages_view.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace word::view {

namespace {
// The most steps a scroll bar is given; its int would overflow past 2^31.
constexpr double kMaxScrollSteps = 1 << 30;
const QColor kGrey(0xA0, 0xA0, 0xA0);
}  // namespace

PagesView::PagesView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
}

void PagesView::SetPages(PagePainter* painter, size_t count, double zoom) {
  painter_ = painter;
  count_ = painter ? count : 0;
  zoom_ = zoom;
  Arrange();
}

void PagesView::SetZoom(double zoom) {
  zoom_ = zoom;
  Arrange();
}

void PagesView::Arrange() {
  sheets_.clear();
  sheets_.reserve(count_);
  double width = 0;
  for (size_t i = 0; i < count_; ++i) width = std::max(width, painter_->PageSize(i).width() * zoom_);
  double y = kGap;
  for (size_t i = 0; i < count_; ++i) {
    QSizeF size = painter_->PageSize(i) * zoom_;
    sheets_.emplace_back(QPointF(kGap + (width - size.width()) / 2, y), size);
    y += size.height() + kGap;
  }
  width_ = width + 2 * kGap;
  height_ = y;
  UpdateScrollBars();
  viewport()->update();
}

void PagesView::UpdateScrollBars() {
  const double view_height = viewport()->height();
  unit_ = std::max(1.0, std::ceil(height_ / kMaxScrollSteps));
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, static_cast<int>(std::ceil(std::max(0.0, height_ - view_height) / unit_)));
  bar->setPageStep(std::max(1, static_cast<int>(view_height / unit_)));
  bar->setSingleStep(std::max(1, static_cast<int>(20 / unit_)));
  QScrollBar* across = horizontalScrollBar();
  across->setRange(0, static_cast<int>(std::ceil(std::max(0.0, width_ - viewport()->width()))));
  across->setPageStep(std::max(1, viewport()->width()));
  across->setSingleStep(20);
}

QRectF PagesView::SheetRect(size_t page) const { return page < sheets_.size() ? sheets_[page] : QRectF(); }

size_t PagesView::PageAt(double y) const {
  if (sheets_.empty()) return 0;
  auto after = std::upper_bound(sheets_.begin(), sheets_.end(), y,
                                [](double at, const QRectF& sheet) { return at < sheet.top(); });
  return after == sheets_.begin() ? 0 : static_cast<size_t>(after - sheets_.begin()) - 1;
}

double PagesView::ScrollY() const { return verticalScrollBar()->value() * unit_; }

void PagesView::ScrollToY(double y) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(static_cast<int>(std::clamp(std::round(y / unit_), 0.0, static_cast<double>(bar->maximum()))));
}

void PagesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void PagesView::scrollContentsBy(int, int) { viewport()->update(); }

void PagesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), kGrey);
  if (painter_ == nullptr) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Narrower than the view: the sheets stand in its middle.
  const double left =
      width_ < viewport()->width() ? (viewport()->width() - width_) / 2 : -horizontalScrollBar()->value();
  const double top = ScrollY();
  const QRectF shown(0, top + event->rect().top(), width_, event->rect().height());
  for (size_t i = PageAt(shown.top()); i < sheets_.size(); ++i) {
    const QRectF sheet = sheets_[i].translated(left, -top);
    if (sheets_[i].top() > shown.bottom()) break;
    painter.fillRect(sheet.translated(3, 3), QColor(0x70, 0x70, 0x70));
    painter.save();
    painter.translate(sheet.topLeft());
    painter_->Paint(painter, i, zoom_);
    painter.restore();
  }
}

}  // namespace word::view
