#pragma once
// Image: a picture stretched to fill the control's size.
#include <functional>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

class Image : public Control {
 public:
  Image();

  const forms::Picture& Picture() const;
  void SetPicture(const forms::Picture& picture);

  std::function<void()> Click;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  struct Props {
    forms::Picture picture;
  };
  Props props_;
};

}  // namespace forms
