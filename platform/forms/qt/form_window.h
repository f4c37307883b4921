#pragma once
// The top-level Qt window of one model form. Its own area is the form's
// client area; the frame and title bar come from the window manager.
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <climits>

#include "platform/forms/picture.h"

namespace forms {
class Form;
}

namespace forms::qt {

class QtView;

class FormWindow : public QWidget {
 public:
  FormWindow(QtView& view, Form& form);

  Form& ModelForm() const { return form_; }
  void Sync();
  // The form was unloaded; the window only waits for its deletion.
  void Detach() { detached_ = true; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Qt::WindowFlags FlagsFor() const;

  QtView& view_;
  Form& form_;
  // The picture the window's icon was made from: Sync runs on every change of the form, and
  // decoding the icon each time would repeat the same work.
  Picture applied_icon_;
  // What Sync last gave the window, so that an unrelated change does not
  // move back a window the user has moved.
  QPoint applied_pos_{INT_MIN, INT_MIN};
  QSize applied_size_{-1, -1};
  bool syncing_ = false;
  bool detached_ = false;
};

}  // namespace forms::qt
