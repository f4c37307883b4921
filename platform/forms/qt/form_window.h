#pragma once
// The top-level Qt window of one model form. Its own area is the form's
// client area; the frame and title bar come from the window manager.
#include <QWidget>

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Qt::WindowFlags FlagsFor() const;

  QtView& view_;
  Form& form_;
  bool iconSet_ = false;
};

}  // namespace forms::qt
