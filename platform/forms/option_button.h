#pragma once
// OptionButton: one choice of a group. All option buttons with the same
// container (the form or one Frame) are one group: selecting one clears the
// others.
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class OptionButton : public Control {
 public:
  OptionButton();

  const std::u16string& Caption() const;
  void SetCaption(const std::u16string& caption);
  bool Value() const;
  // True clears the rest of the group and raises Click; False only clears this one.
  void SetValue(bool value);

  // Raised when the button becomes selected (by the user or by code).
  std::function<void()> Click;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  struct Props {
    std::u16string caption;
    bool value = false;
  };
  Props props_;
};

}  // namespace forms
