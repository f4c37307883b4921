#pragma once
// CommandButton: a push button with a caption and a Click event.
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class CommandButton : public Control {
 public:
  CommandButton();

  const std::u16string& Caption() const;
  void SetCaption(const std::u16string& caption);
  // The form's Default button takes Enter and its Cancel button takes Esc
  // from anywhere on the form. One of each per form: setting it on one button
  // clears it on the others. A loaded array element is neither.
  bool Default() const;
  void SetDefault(bool is_default);
  bool Cancel() const;
  void SetCancel(bool cancel);

  std::function<void()> Click;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  struct Props {
    std::u16string caption;
    bool is_default = false;
    bool cancel = false;
  };
  template <bool Props::*Flag>
  void SetUnique(bool value);
  Props props_;
};

}  // namespace forms
