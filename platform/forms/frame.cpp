#include "platform/forms/frame.h"

namespace forms {

Frame::Frame() : Control(ControlKind::kFrame) {}

void Frame::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void Frame::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const Frame&>(source).props_;
}

const std::u16string& Frame::Caption() const {
  Touch();
  return props_.caption;
}

void Frame::SetCaption(const std::u16string& caption) {
  Touch();
  props_.caption = caption;
  Changed();
}

}  // namespace forms
