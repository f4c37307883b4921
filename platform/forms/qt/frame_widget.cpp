// Frame: a QGroupBox that contains the widgets of the controls inside it.
// A click on its own area (not on a child widget) raises the frame's Click.
// It paints itself as the toolkit's frames look: an etched line with the
// caption set into it, and no fill, so that opaque labels inside blend in.
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>

#include "platform/forms/frame.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class FrameWidget : public QGroupBox, public NativeControl {
 public:
  FrameWidget(Frame& frame, QWidget* parent) : QGroupBox(parent), frame_(frame) {
    setObjectName(QStringLiteral("Frame"));
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, frame_, *this);
    setTitle(QString::fromStdU16String(frame_.Caption()));
    setAccessibleName(title());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QString caption = title();
    const int line_top = caption.isEmpty() ? 0 : metrics.height() / 2;
    const QRect box = rect().adjusted(0, line_top, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.translated(1, 1));
    if (caption.isEmpty()) return;
    const QRect label(6, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(label, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, caption);
  }
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = true;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && !Detached()) ViewEvents::Click(frame_);
  }

 private:
  Frame& frame_;
  bool pressed_ = false;
};
}  // namespace

NativeControl* CreateFrameWidget(Frame& frame, QWidget* parent) { return new FrameWidget(frame, parent); }

}  // namespace forms::qt
