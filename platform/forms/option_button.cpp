#include "platform/forms/option_button.h"

#include "platform/forms/form.h"

namespace forms {

OptionButton::OptionButton() : Control(ControlKind::kOptionButton) {}

void OptionButton::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void OptionButton::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const OptionButton&>(source).props_;
  // A new element comes unselected, so that loading it never takes the
  // selection from the group it joins. The toolkit's documentation does not say
  // whether Load copies Value; at most one selection per group is the rule.
  props_.value = false;
}

const std::u16string& OptionButton::Caption() const {
  Touch();
  return props_.caption;
}

void OptionButton::SetCaption(const std::u16string& caption) {
  Touch();
  props_.caption = caption;
  Changed();
}

bool OptionButton::Value() const {
  Touch();
  return props_.value;
}

void OptionButton::SetValue(bool value) {
  Touch();
  if (props_.value == value) return;
  props_.value = value;
  Changed();
  if (!value) return;
  Frame* group = Container();
  for (Control* other : Parent().Controls()) {
    if (other == this || other->Kind() != ControlKind::kOptionButton) continue;
    auto& option = static_cast<OptionButton&>(*other);
    if (option.Container() != group || !option.props_.value) continue;
    option.props_.value = false;
    option.Changed();
  }
  // No Click while the form is being designed or unloaded.
  if (Click && !Parent().IsDesigning() && !Parent().IsUnloading()) Click();
}

}  // namespace forms
