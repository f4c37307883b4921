// Frame: a QGroupBox that contains the widgets of the controls inside it.
// A click on its own area (not on a child widget) raises the frame's Click.
#include <QGroupBox>
#include <QMouseEvent>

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
    setTitle(QtView::ToQString(frame_.Caption()));
  }

 protected:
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
