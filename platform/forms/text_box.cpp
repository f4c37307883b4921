#include "platform/forms/text_box.h"

#include "platform/forms/form.h"

namespace forms {

TextBox::TextBox() : Control(ControlKind::kTextBox) {}

void TextBox::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void TextBox::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const TextBox&>(source).props_;
}

const std::u16string& TextBox::Text() const {
  Touch();
  return props_.text;
}

void TextBox::SetText(const std::u16string& text) {
  Touch();
  if (props_.text == text) return;
  props_.text = text;
  Changed();
  if (Change && !Parent().IsDesigning()) Change();
}

}  // namespace forms
