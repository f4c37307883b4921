#include "platform/forms/command_button.h"

#include "platform/forms/form.h"

namespace forms {

CommandButton::CommandButton() : Control(ControlKind::kCommandButton) {}

void CommandButton::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void CommandButton::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const CommandButton&>(source).props_;
  props_.is_default = false;
  props_.cancel = false;
}

template <bool CommandButton::Props::*Flag>
void CommandButton::SetUnique(bool value) {
  Touch();
  if (value) {
    for (Control* other : Parent().Controls()) {
      if (other == this || other->Kind() != ControlKind::kCommandButton) continue;
      auto& button = static_cast<CommandButton&>(*other);
      if (!(button.props_.*Flag)) continue;
      button.props_.*Flag = false;
      button.Changed();
    }
  }
  props_.*Flag = value;
  Changed();
}

bool CommandButton::Default() const {
  Touch();
  return props_.is_default;
}
void CommandButton::SetDefault(bool is_default) { SetUnique<&Props::is_default>(is_default); }
bool CommandButton::Cancel() const {
  Touch();
  return props_.cancel;
}
void CommandButton::SetCancel(bool cancel) { SetUnique<&Props::cancel>(cancel); }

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
