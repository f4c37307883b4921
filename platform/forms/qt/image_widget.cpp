// Image: a QLabel that stretches its picture to the control's size and takes
// its own clicks (a click on a picture inside a frame is not the frame's).
#include <QLabel>
#include <QMouseEvent>

#include "platform/forms/image.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/pictures.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class ImageWidget : public QLabel, public NativeControl {
 public:
  ImageWidget(Image& image, QWidget* parent) : QLabel(parent), image_(image) {
    setObjectName(QStringLiteral("Image"));
    setScaledContents(true);
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, image_, *this);
    if (!(image_.Picture() == shown_)) {
      shown_ = image_.Picture();
      setPixmap(ToPixmap(shown_));
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (!Detached() && rect().contains(event->position().toPoint())) ViewEvents::Click(image_);
  }

 private:
  Image& image_;
  Picture shown_;
};
}  // namespace

NativeControl* CreateImageWidget(Image& image, QWidget* parent) { return new ImageWidget(image, parent); }

}  // namespace forms::qt
