#pragma once
// Frame: a captioned group box that contains other controls. The option
// buttons directly inside one container form one group. Click is raised for
// the frame's own area only, not for clicks on the controls inside it.
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class Frame : public Control {
 public:
  Frame();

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
