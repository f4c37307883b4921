#include "platform/forms/label.h"

#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/view.h"

namespace forms {

Label::Label() : Control(ControlKind::Label) {}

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
  return props_.autoSize;
}
void Label::SetAutoSize(bool autoSize) {
  Touch();
  props_.autoSize = autoSize;
  LayoutChanged();
  Changed();
}
int16_t Label::BackStyle() const {
  Touch();
  return props_.backStyle;
}
void Label::SetBackStyle(int16_t backStyle) {
  Touch();
  props_.backStyle = backStyle;
  Changed();
}
bool Label::WordWrap() const {
  Touch();
  return props_.wordWrap;
}
void Label::SetWordWrap(bool wordWrap) {
  Touch();
  props_.wordWrap = wordWrap;
  LayoutChanged();
  Changed();
}

void Label::LayoutChanged() {
  // Design values were fitted when the form was designed; only run-time
  // changes re-fit the label.
  if (!props_.autoSize || Parent().IsDesigning()) return;
  FitToCaption();
}

void Label::FitToCaption() {
  const float oldWidth = Width();
  const float wrapWidth = props_.wordWrap ? oldWidth : 0.f;
  const TextExtent extent = CurrentView().MeasureText(Font(), props_.caption, wrapWidth);
  float newWidth = props_.wordWrap && extent.width <= oldWidth ? oldWidth : extent.width;
  // The edge named by Alignment stays in place, so a right-aligned label such as
  // the splash window's version keeps its right edge where it was designed. The
  // toolkit's documentation does not say which edge stays.
  float left = Left();
  if (props_.alignment == vbRightJustify) left += oldWidth - newWidth;
  if (props_.alignment == vbCenter) left += (oldWidth - newWidth) / 2.f;
  props_.autoSize = false;  // Move re-enters LayoutChanged
  Move(left, Top(), newWidth, extent.height);
  props_.autoSize = true;
}

}  // namespace forms
