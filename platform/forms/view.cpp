#include "platform/forms/view.h"

#include <stdexcept>

#include "platform/forms/constants.h"

namespace forms {

namespace {
View* current = nullptr;
}

bool WindowStyle::HasTitleBar() const {
  if (borderStyle == 0) return false;
  // Without a caption and a control box there is nothing to put in a title bar.
  return hasCaption || controlBox;
}

FrameMetrics ClassicFrameMetrics(const WindowStyle& style, float tppX, float tppY) {
  float border = 0;
  switch (style.borderStyle) {
    case vbBSNone: border = 0; break;
    case vbSizable:
    case vbSizableToolWindow: border = 4; break;
    default: border = 3; break;
  }
  float caption = 0;
  if (style.HasTitleBar())
    caption = (style.borderStyle == vbFixedToolWindow || style.borderStyle == vbSizableToolWindow) ? 15 : 19;
  return FrameMetrics{border * tppX, (border + caption) * tppY, border * tppX, border * tppY};
}

void SetView(View* view) { current = view; }

View& CurrentView() {
  if (current == nullptr) throw std::logic_error("no forms view installed");
  return *current;
}

bool HasView() { return current != nullptr; }

}  // namespace forms
