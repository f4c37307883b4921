#include "platform/forms/view.h"

#include <stdexcept>

namespace forms {

namespace {
View* current = nullptr;
}

bool WindowStyle::HasTitleBar() const {
  if (borderStyle == 0) return false;
  // Without a caption and a control box there is nothing to put in a title bar.
  return hasCaption || controlBox;
}

void SetView(View* view) { current = view; }

View& CurrentView() {
  if (current == nullptr) throw std::logic_error("no forms view installed");
  return *current;
}

bool HasView() { return current != nullptr; }

}  // namespace forms
