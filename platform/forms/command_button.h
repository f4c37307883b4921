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

  std::function<void()> Click;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  struct Props {
    std::u16string caption;
  };
  Props props_;
};

}  // namespace forms
