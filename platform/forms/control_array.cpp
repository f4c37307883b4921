#include "platform/forms/control_array.h"

#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/internal.h"
#include "platform/forms/view.h"
#include "platform/runtime/utf16.h"

namespace forms {

ControlArrayBase::ControlArrayBase() : form_(detail::ConstructingForm()) {
  if (form_ == nullptr) throw std::logic_error("a control array must be a member of a forms::Form");
  form_->AddArray(this);
}

ControlArrayBase::~ControlArrayBase() { form_->RemoveArray(this); }

void ControlArrayBase::Touch() const { form_->Touch(); }

void ControlArrayBase::RaiseMissing(int16_t index) {
  throw rt::RuntimeError(340, u"Control array element '" + rt::DecimalString(index) + u"' doesn't exist");
}

Control* ControlArrayBase::Find(int16_t index) const {
  auto it = elements_.find(index);
  return it == elements_.end() ? nullptr : it->second;
}

int16_t ControlArrayBase::Count() const {
  Touch();
  return static_cast<int16_t>(elements_.size());
}
int16_t ControlArrayBase::LBound() const {
  Touch();
  return elements_.begin()->first;
}
int16_t ControlArrayBase::UBound() const {
  Touch();
  return elements_.rbegin()->first;
}
bool ControlArrayBase::Exists(int16_t index) const {
  Touch();
  return Find(index) != nullptr;
}

void ControlArrayBase::CheckLoad(int16_t index) const {
  Touch();
  // A negative index is refused with 341, the number the toolkit's older
  // versions gave; its current documentation names no number for this case.
  if (index < 0) throw rt::RuntimeError(341, u"Invalid control array index");
  if (Find(index) != nullptr) throw rt::RuntimeError(360, u"Object already loaded");
}

void ControlArrayBase::CheckUnload(int16_t index) const {
  Touch();
  if (Find(index) == nullptr) RaiseMissing(index);
  if (Find(index) == design_) throw rt::RuntimeError(362, u"Can't unload controls created at design time");
}

void ControlArrayBase::Adopt(int16_t index, Control& element, const Control& source) {
  element.index_ = index;
  element.CopyPropertiesFrom(source);
  elements_[index] = &element;
  if (form_->native_) {
    CurrentView().CreateControl(element);
    element.native_ = true;
  }
}

void ControlArrayBase::Release(Control& element) {
  if (!element.native_) return;
  element.native_ = false;
  CurrentView().DestroyControl(element);
}

namespace detail {
AttachScope::AttachScope(Form& form) : previous_(ConstructingForm()) { SetConstructingForm(&form); }
AttachScope::~AttachScope() { SetConstructingForm(previous_); }
}  // namespace detail

}  // namespace forms
