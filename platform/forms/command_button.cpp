#include "platform/forms/command_button.h"

namespace forms {

CommandButton::CommandButton() : Control(ControlKind::CommandButton) {}

void CommandButton::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void CommandButton::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const CommandButton&>(source).props_;
}

const std::u16string& CommandButton::Caption() const {
  Touch();
  return props_.caption;
}

void CommandButton::SetCaption(const std::u16string& caption) {
  Touch();
  props_.caption = caption;
  Changed();
}

}  // namespace forms
