#include "platform/forms/label.h"

#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/view.h"

namespace forms {

Label::Label() : Control(ControlKind::kLabel) {}

void Label::ResetProperties() {
  Control::ResetProperties();
  props_ = Props{};
}

void Label::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  props_ = static_cast<const Label&>(source).props_;
}

const std::u16string& Label::Caption() const {
  Touch();
  return props_.caption;
}
void Label::SetCaption(const std::u16string& caption) {
  Touch();
  props_.caption = caption;
  LayoutChanged();
  Changed();
}
int16_t Label::Alignment() const {
  Touch();
  return props_.alignment;
}
void Label::SetAlignment(int16_t alignment) {
  Touch();
  props_.alignment = alignment;
  Changed();
}
bool Label::AutoSize() const {
  Touch();
  return props_.auto_size;
}
void Label::SetAutoSize(bool auto_size) {
  Touch();
  props_.auto_size = auto_size;
  LayoutChanged();
  Changed();
}
int16_t Label::BackStyle() const {
  Touch();
  return props_.back_style;
}
void Label::SetBackStyle(int16_t back_style) {
  Touch();
  props_.back_style = back_style;
  Changed();
}
bool Label::WordWrap() const {
  Touch();
  return props_.word_wrap;
}
void Label::SetWordWrap(bool word_wrap) {
  Touch();
  props_.word_wrap = word_wrap;
  LayoutChanged();
  Changed();
}

void Label::LayoutChanged() {
  // Design values were fitted when the form was designed; only run-time
  // changes re-fit the label.
  if (!props_.auto_size || Parent().IsDesigning()) return;
  FitToCaption();
}

void Label::FitToCaption() {
  const float old_width = Width();
  const float wrap_width = props_.word_wrap ? old_width : 0.f;
  const TextExtent extent = CurrentView().MeasureText(Font(), props_.caption, wrap_width);
  float new_width = props_.word_wrap && extent.width <= old_width ? old_width : extent.width;
  // The edge named by Alignment stays in place, so a right-aligned label such as
  // the splash window's version keeps its right edge where it was designed. The
  // toolkit's documentation does not say which edge stays.
  float left = Left();
  if (props_.alignment == vbRightJustify) left += old_width - new_width;
  if (props_.alignment == vbCenter) left += (old_width - new_width) / 2.f;
  props_.auto_size = false;  // Move re-enters LayoutChanged
  Move(left, Top(), new_width, extent.height);
  props_.auto_size = true;
}

}  // namespace forms
