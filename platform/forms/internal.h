#pragma once
// Toolkit-internal state shared by the model's sources; not for the program.
#include <memory>
#include <vector>

#include "platform/runtime/runtime_error.h"

namespace forms {

class Form;

class FormRegistry {
 public:
  static FormRegistry& Instance();

  void Loaded(Form& form);
  // The form was unloaded; its last owning reference is kept until the event
  // being dispatched has returned, so that `Unload Me` plus clearing the
  // program's reference never destroys an object whose handler is running.
  void Unloaded(Form& form);
  void Forget(Form& form);  // destroyed
  int16_t LoadedCount() const;
  std::vector<Form*> LoadedForms() const;

  void EnterDispatch() { ++depth_; }
  void LeaveDispatch();
  int Depth() const { return depth_; }
  void ReleaseGraveyard();

 private:
  struct Entry {
    Form* form;
    std::shared_ptr<Form> keep_alive;
  };
  std::vector<Entry> loaded_;
  std::vector<std::shared_ptr<Form>> graveyard_;
  int depth_ = 0;
};

// While alive, forms unloaded meanwhile are not destroyed yet.
class DispatchScope {
 public:
  DispatchScope() { FormRegistry::Instance().EnterDispatch(); }
  ~DispatchScope() { FormRegistry::Instance().LeaveDispatch(); }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

namespace detail {
Form* ConstructingForm();
void SetConstructingForm(Form* form);
// An error escaped an event handler: show the standard message, end the program.
void ReportUncaught(const rt::RuntimeError& error);
// False once the program has ended or while its fatal message is up: input
// that arrives then runs no handler.
bool AcceptsEvents();
// What an escaping exception that is not a run-time error is reported as.
rt::RuntimeError InternalError();
// The toolkit's one guard around an event handler or Main, called in a catch (...) block:
// the exception being handled reaches the user as the run-time error it stands for (memory
// that ran out as error 7, anything else of C++ as InternalError), and the program ends;
// the signal that the program has ended is no error.
void ReportUncaughtException();
// A position or size as the view will hold it: on its pixel grid when it
// snaps to pixels, otherwise as given.
float SnapToPixels(float twips, float twips_per_pixel);
}  // namespace detail

void UnloadSilently(Form& form);

}  // namespace forms
