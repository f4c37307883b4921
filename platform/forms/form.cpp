#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/internal.h"
#include "platform/forms/program.h"
#include "platform/forms/view.h"

namespace forms {

Form::Form() { detail::SetConstructingForm(this); }

Form::~Form() {
  if (detail::ConstructingForm() == this) detail::SetConstructingForm(nullptr);
  DestroyNatives();
  if (state_ != State::kUnloaded) FormRegistry::Instance().Forget(*this);
}

void Form::AddControl(Control* control) {
  controls_.push_back(control);
  tab_order_.push_back(control);
}
void Form::RemoveControl(Control* control) {
  std::erase(controls_, control);
  std::erase(tab_order_, control);
  if (active_ == control) active_ = nullptr;
  if (space_down_on_ == control) space_down_on_ = nullptr;
}

Control* Form::ActiveControl() const {
  Touch();
  return active_;
}

void Form::DropLostFocus() {
  if (active_ != nullptr && !active_->CanHaveFocus()) FocusOn(nullptr);
}

void Form::FocusOn(Control* control) {
  if (active_ == control) return;
  active_ = control;
  space_down_on_ = nullptr;
  if (native_) CurrentView().FocusChanged(*this);
}
void Form::AddArray(ControlArrayBase* array) { arrays_.push_back(array); }
void Form::RemoveArray(ControlArrayBase* array) { std::erase(arrays_, array); }

void Form::Touch() const {
  if (state_ != State::kUnloaded) return;
  auto& self = const_cast<Form&>(*this);
  self.DoLoad();
  // Form_Load unloaded the form again: the access that loaded it cannot go on.
  if (state_ == State::kUnloaded) throw rt::RuntimeError(364, u"Object was unloaded");
}

void Form::DoLoad() {
  state_ = State::kLoading;
  try {
    props_ = Props{};
    // Only design-time controls are left here, in the order they were created.
    tab_order_ = controls_;
    active_ = nullptr;
    space_down_on_ = nullptr;
    for (Control* control : controls_) control->ResetProperties();
    Design();
  } catch (...) {
    state_ = State::kUnloaded;
    throw;
  }
  FormRegistry::Instance().Loaded(*this);
  CurrentView().CreateWindow(*this);
  native_ = true;
  for (Control* control : controls_) control->native_ = true;
  state_ = State::kLoaded;
  std::shared_ptr<Form> keep_alive = weak_from_this().lock();
  DispatchScope dispatch;
  Form_Load();
}

void Form::DoUnload(int16_t unload_mode) {
  if (state_ != State::kLoaded) return;  // not loaded, still loading, or already unloading
  // The form must outlive its own Unload handlers even if the program drops
  // its last reference inside them.
  std::shared_ptr<Form> keep_alive = weak_from_this().lock();
  DispatchScope dispatch;
  state_ = State::kUnloading;
  int16_t cancel = 0;
  try {
    Form_QueryUnload(cancel, unload_mode);
    if (cancel == 0) Form_Unload(cancel);
  } catch (...) {
    if (state_ == State::kUnloading) state_ = State::kLoaded;
    throw;
  }
  if (state_ != State::kUnloading) return;  // ended meanwhile
  if (cancel != 0) {
    state_ = State::kLoaded;
    return;
  }
  UnloadSilently(*this);
}

void UnloadSilently(Form& form) {
  if (form.state_ == Form::State::kUnloaded) return;
  form.DestroyNatives();
  for (ControlArrayBase* array : form.arrays_) array->ClearRuntimeElements();
  form.state_ = Form::State::kUnloaded;
  form.props_.visible = false;
  form.active_ = nullptr;
  form.space_down_on_ = nullptr;
  FormRegistry::Instance().Unloaded(form);
}

void Form::DestroyNatives() {
  if (!native_) return;
  native_ = false;
  for (Control* control : controls_) control->native_ = false;
  if (HasView()) CurrentView().DestroyWindow(*this);
}

void Form::Changed() {
  if (native_) CurrentView().FormChanged(*this);
}

void Load(Form& form) { form.Touch(); }

void Unload(Form& form) { form.DoUnload(vbFormCode); }

FrameMetrics Form::WindowFrame() const {
  return CurrentView().Frame(WindowStyle{props_.border_style, !props_.caption.empty(), props_.control_box,
                                         props_.min_button, props_.max_button});
}

float Form::FrameWidth() const {
  const FrameMetrics m = WindowFrame();
  return m.left + m.right;
}

float Form::FrameHeight() const {
  const FrameMetrics m = WindowFrame();
  return m.top + m.bottom;
}

float Form::Left() const {
  Touch();
  return props_.left;
}
float Form::Top() const {
  Touch();
  return props_.top;
}
float Form::Width() const {
  Touch();
  return props_.client_width + FrameWidth();
}
float Form::Height() const {
  Touch();
  return props_.client_height + FrameHeight();
}
float Form::ScaleWidth() const {
  Touch();
  return props_.client_width;
}
float Form::ScaleHeight() const {
  Touch();
  return props_.client_height;
}
float Form::TwipsPerPixelX() const {
  Touch();
  return CurrentView().TwipsPerPixelX();
}
float Form::TwipsPerPixelY() const {
  Touch();
  return CurrentView().TwipsPerPixelY();
}

void Form::SetLeft(float twips) {
  Touch();
  props_.left = detail::SnapToPixels(twips, TwipsPerPixelX());
  Changed();
}
void Form::SetTop(float twips) {
  Touch();
  props_.top = detail::SnapToPixels(twips, TwipsPerPixelY());
  Changed();
}
void Form::SetWidth(float twips) {
  Touch();
  props_.client_width = std::max(0.f, detail::SnapToPixels(twips - FrameWidth(), TwipsPerPixelX()));
  Changed();
}
void Form::SetHeight(float twips) {
  Touch();
  props_.client_height = std::max(0.f, detail::SnapToPixels(twips - FrameHeight(), TwipsPerPixelY()));
  Changed();
}
void Form::Move(float left, float top, float width, float height) {
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}
void Form::SetClientWidth(float twips) {
  Touch();
  props_.client_width = std::max(0.f, detail::SnapToPixels(twips, TwipsPerPixelX()));
  Changed();
}
void Form::SetClientHeight(float twips) {
  Touch();
  props_.client_height = std::max(0.f, detail::SnapToPixels(twips, TwipsPerPixelY()));
  Changed();
}

#define FORMS_PROPERTY(Type, Getter, Setter, field) \
  Type Form::Getter() const {                       \
    Touch();                                        \
    return props_.field;                            \
  }                                                 \
  void Form::Setter(Type value) {                   \
    Touch();                                        \
    props_.field = value;                           \
    Changed();                                      \
  }

FORMS_PROPERTY(int16_t, BorderStyle, SetBorderStyle, border_style)
FORMS_PROPERTY(bool, ControlBox, SetControlBox, control_box)
FORMS_PROPERTY(bool, MinButton, SetMinButton, min_button)
FORMS_PROPERTY(bool, MaxButton, SetMaxButton, max_button)
FORMS_PROPERTY(bool, ShowInTaskbar, SetShowInTaskbar, show_in_taskbar)
FORMS_PROPERTY(bool, KeyPreview, SetKeyPreview, key_preview)
FORMS_PROPERTY(int16_t, MousePointer, SetMousePointer, mouse_pointer)
#undef FORMS_PROPERTY

const std::u16string& Form::Caption() const {
  Touch();
  return props_.caption;
}
void Form::SetCaption(const std::u16string& caption) {
  Touch();
  props_.caption = caption;
  Changed();
}
const Picture& Form::Icon() const {
  Touch();
  return props_.icon;
}
void Form::SetIcon(const forms::Picture& icon) {
  Touch();
  props_.icon = icon;
  Changed();
}
const Font& Form::Font() const {
  Touch();
  return props_.font;
}
void Form::SetFont(const forms::Font& font) {
  Touch();
  props_.font = font;
  Changed();
}

bool Form::Visible() const {
  Touch();
  return props_.visible;
}
void Form::SetVisible(bool visible) {
  Touch();
  props_.visible = visible;
  Changed();
}
void Form::Show() { SetVisible(true); }
void Form::Hide() { SetVisible(false); }

}  // namespace forms
