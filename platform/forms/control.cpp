#include "platform/forms/control.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/internal.h"
#include "platform/forms/view.h"
#include "platform/runtime/runtime_error.h"

namespace forms {

float detail::SnapToPixels(float twips, float tpp) {
  if (!HasView() || !CurrentView().SnapsToPixels()) return twips;
  // A window holds whole pixels, so what is read back is the nearest pixel,
  // halves away from zero. The toolkit's documentation does not say how it
  // rounds; callers that need the real size read it back.
  return std::round(twips / tpp) * tpp;
}

namespace {
float QuantiseFontSize(float points) {
  if (!HasView() || !CurrentView().SnapsToPixels()) return points;
  // Font heights exist in whole pixels: at 96 DPI 10 pt reads back as 9.75.
  const float tpp = CurrentView().TwipsPerPixelY();
  const float pixels = std::round(points * 20.f / tpp);
  return pixels * tpp / 20.f;
}
}  // namespace

Control::Control(ControlKind kind) : kind_(kind), form_(detail::ConstructingForm()) {
  if (form_ == nullptr) throw std::logic_error("a control must be a member of a forms::Form");
  form_->AddControl(this);
}

Control::~Control() {
  // A member control goes away only with its form: take the whole window down.
  if (native_) form_->DestroyNatives();
  form_->RemoveControl(this);
}

void Control::Touch() const { form_->Touch(); }

void Control::Changed() {
  if (native_) CurrentView().ControlChanged(*this);
}

void Control::ResetProperties() { common_ = Common{}; }

void Control::CopyPropertiesFrom(const Control& source) {
  common_ = source.common_;
  common_.visible = false;
}

namespace {
// A size below zero is refused, as the toolkit's controls refuse it.
float CheckSize(float twips) {
  if (twips < 0 || !std::isfinite(twips)) throw rt::RuntimeError(380, u"Invalid property value");
  return twips;
}
}  // namespace

float Control::SnapX(float twips) const { return detail::SnapToPixels(twips, CurrentView().TwipsPerPixelX()); }
float Control::SnapY(float twips) const { return detail::SnapToPixels(twips, CurrentView().TwipsPerPixelY()); }

Frame* Control::Container() const {
  Touch();
  return common_.container;
}

void Control::SetContainer(Frame& frame) {
  Touch();
  if (&frame.Parent() != form_) throw std::logic_error("a control's container must be on its own form");
  for (const Control* c = &frame; c != nullptr; c = c->common_.container)
    if (c == this) throw std::logic_error("a frame cannot contain itself");
  common_.container = &frame;
  Changed();
}

void Control::SetContainer(Form& form) {
  Touch();
  if (&form != form_) throw std::logic_error("a control's container must be its own form");
  common_.container = nullptr;
  Changed();
}

float Control::Left() const {
  Touch();
  return common_.left;
}
float Control::Top() const {
  Touch();
  return common_.top;
}
float Control::Width() const {
  Touch();
  return common_.width;
}
float Control::Height() const {
  Touch();
  return common_.height;
}

void Control::SetLeft(float twips) {
  Touch();
  common_.left = SnapX(twips);
  Changed();
}
void Control::SetTop(float twips) {
  Touch();
  common_.top = SnapY(twips);
  Changed();
}
void Control::SetWidth(float twips) {
  Touch();
  common_.width = SnapX(CheckSize(twips));
  LayoutChanged();
  Changed();
}
void Control::SetHeight(float twips) {
  Touch();
  common_.height = SnapY(CheckSize(twips));
  Changed();
}

void Control::Move(float left, float top, float width, float height) {
  Touch();
  CheckSize(width);
  CheckSize(height);
  common_.left = SnapX(left);
  common_.top = SnapY(top);
  common_.width = SnapX(width);
  common_.height = SnapY(height);
  LayoutChanged();
  Changed();
}

int16_t Control::TabIndex() const {
  Touch();
  const auto& order = form_->tab_order_;
  return static_cast<int16_t>(std::find(order.begin(), order.end(), this) - order.begin());
}

void Control::SetTabIndex(int16_t index) {
  Touch();
  if (index < 0) throw rt::RuntimeError(380, u"Invalid property value");
  auto& order = form_->tab_order_;
  std::erase(order, this);
  const size_t at = std::min(static_cast<size_t>(index), order.size());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Control::TabStop() const {
  Touch();
  return common_.tab_stop;
}
void Control::SetTabStop(bool tab_stop) {
  Touch();
  common_.tab_stop = tab_stop;
}

bool Control::CanHaveFocus() const {
  if (kind_ != ControlKind::kTextBox && kind_ != ControlKind::kCommandButton && kind_ != ControlKind::kOptionButton)
    return false;
  if (!form_->IsLoaded()) return false;
  for (const Control* c = this; c != nullptr; c = c->common_.container)
    if (!c->common_.visible || !c->common_.enabled) return false;
  return true;
}

void Control::SetFocus() {
  Touch();
  if (!CanHaveFocus() || !form_->Visible()) throw rt::RuntimeError(5, u"Invalid procedure call or argument");
  form_->FocusOn(this);
}

bool Control::Visible() const {
  Touch();
  return common_.visible;
}
void Control::SetVisible(bool visible) {
  Touch();
  common_.visible = visible;
  form_->DropLostFocus();
  Changed();
}
bool Control::Enabled() const {
  Touch();
  return common_.enabled;
}
void Control::SetEnabled(bool enabled) {
  Touch();
  common_.enabled = enabled;
  form_->DropLostFocus();
  Changed();
}

const Font& Control::Font() const {
  Touch();
  return common_.font;
}

void Control::SetFont(const forms::Font& font) {
  Touch();
  common_.font = font;
  common_.font.Size = QuantiseFontSize(font.Size);
  LayoutChanged();
  Changed();
}

void Control::SetFontName(const std::u16string& name) {
  forms::Font font = Font();
  font.Name = name;
  SetFont(font);
}
void Control::SetFontSize(float points) {
  forms::Font font = Font();
  font.Size = points;
  SetFont(font);
}
void Control::SetFontBold(bool bold) {
  forms::Font font = Font();
  font.Weight = bold ? kWeightBold : kWeightNormal;
  SetFont(font);
}
void Control::SetFontWeight(int16_t weight) {
  forms::Font font = Font();
  font.Weight = weight;
  SetFont(font);
}
void Control::SetFontCharset(int16_t charset) {
  forms::Font font = Font();
  font.Charset = charset;
  SetFont(font);
}

}  // namespace forms
