#include "platform/forms/image.h"

namespace forms {

Image::Image() : Control(ControlKind::kImage) {}

void Image::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void Image::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const Image&>(source).props_;
}

const Picture& Image::Picture() const {
  Touch();
  return props_.picture;
}

void Image::SetPicture(const forms::Picture& picture) {
  Touch();
  props_.picture = picture;
  Changed();
}

}  // namespace forms
