#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal.h"
#include "platform/forms/view.h"

namespace forms {

FormRegistry& FormRegistry::Instance() {
  static FormRegistry registry;
  return registry;
}

void FormRegistry::Loaded(Form& form) {
  // A loaded form lives on even when the program holds no reference to it.
  loaded_.push_back(Entry{&form, form.weak_from_this().lock()});
}

void FormRegistry::Unloaded(Form& form) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Entry& e) { return e.form == &form; });
  if (it == loaded_.end()) return;
  std::shared_ptr<Form> keep_alive = std::move(it->keep_alive);
  loaded_.erase(it);
  if (keep_alive) graveyard_.push_back(std::move(keep_alive));
  if (loaded_.empty() && HasView()) CurrentView().ExitEventLoop();
  if (depth_ == 0) ReleaseGraveyard();
}

void FormRegistry::Forget(Form& form) {
  std::erase_if(loaded_, [&](const Entry& e) { return e.form == &form; });
  if (loaded_.empty() && HasView()) CurrentView().ExitEventLoop();
}

int16_t FormRegistry::LoadedCount() const { return static_cast<int16_t>(loaded_.size()); }

std::vector<Form*> FormRegistry::LoadedForms() const {
  std::vector<Form*> forms;
  for (const Entry& e : loaded_) forms.push_back(e.form);
  return forms;
}

void FormRegistry::LeaveDispatch() {
  if (--depth_ == 0) ReleaseGraveyard();
}

void FormRegistry::ReleaseGraveyard() {
  // Destroying a form may unload nothing else, but take the list first anyway.
  std::vector<std::shared_ptr<Form>> dead;
  dead.swap(graveyard_);
}

namespace detail {
namespace {
thread_local Form* constructing = nullptr;
}
Form* ConstructingForm() { return constructing; }
void SetConstructingForm(Form* form) { constructing = form; }
}  // namespace detail

}  // namespace forms
