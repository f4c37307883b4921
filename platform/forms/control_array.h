#pragma once
// ControlArray<T>: controls of one kind sharing one name, told apart by a
// 16-bit index. Element 0 is the design-time element, a member of the form like
// any other control (Design() sets its properties through arr(0)). Load(i)
// creates element i as a copy of element 0's current (not design-time)
// properties, caption, text and container included, but hidden (and, for option buttons, not selected). Unload(i)
// destroys it. Unloading the form destroys every run-time element.
//
// Errors (rt::RuntimeError): 340 "Control array element 'N' doesn't exist",
// 341 "Invalid control array index" (Load with a negative index),
// 360 "Object already loaded", 362 "Can't unload controls created at design time".
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class ControlArrayBase {
 public:
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;

  int16_t Count() const;
  int16_t LBound() const;
  int16_t UBound() const;
  bool Exists(int16_t index) const;  // does not raise 340

 protected:
  ControlArrayBase();
  virtual ~ControlArrayBase();
  Form& ArrayForm() const { return *form_; }
  void Touch() const;
  [[noreturn]] static void RaiseMissing(int16_t index);
  Control* Find(int16_t index) const;
  void CheckLoad(int16_t index) const;
  void CheckUnload(int16_t index) const;
  // Registers a freshly made element with the form and the view.
  void Adopt(int16_t index, Control& element, const Control& source);
  void Release(Control& element);

  Control* design_ = nullptr;
  std::map<int16_t, Control*> elements_;

 private:
  friend class Form;
  friend void UnloadSilently(Form& form);
  // The form was unloaded: drop the run-time elements without telling the view.
  virtual void ClearRuntimeElements() = 0;
  Form* form_;
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  ControlArray() {
    design_ = &element0_;
    element0_.index_ = 0;
    elements_[0] = &element0_;
  }
  ~ControlArray() override {
    for (auto& [index, owned] : runtime_) Release(*owned);
  }

  T& operator()(int16_t index) { return Get(index); }
  T& operator[](int16_t index) { return Get(index); }

  void Load(int16_t index) {
    CheckLoad(index);
    auto element = std::unique_ptr<T>(MakeElement());
    Adopt(index, *element, element0_);
    runtime_[index] = std::move(element);
  }

  void Unload(int16_t index) {
    CheckUnload(index);
    auto it = runtime_.find(index);
    Release(*it->second);
    elements_.erase(index);
    runtime_.erase(it);
  }

 private:
  T& Get(int16_t index) {
    Touch();
    Control* found = Find(index);
    if (found == nullptr) RaiseMissing(index);
    return static_cast<T&>(*found);
  }
  T* MakeElement();
  void ClearRuntimeElements() override {
    for (auto& [index, owned] : runtime_) {
      Release(*owned);
      elements_.erase(index);
    }
    runtime_.clear();
  }

  T element0_;
  std::map<int16_t, std::unique_ptr<T>> runtime_;
};

namespace detail {
// While alive, controls being constructed attach to this form.
class AttachScope {
 public:
  explicit AttachScope(Form& form);
  ~AttachScope();
  AttachScope(const AttachScope&) = delete;
  AttachScope& operator=(const AttachScope&) = delete;

 private:
  Form* previous_;
};
}  // namespace detail

template <class T>
T* ControlArray<T>::MakeElement() {
  detail::AttachScope scope(ArrayForm());
  return new T();
}

}  // namespace forms
