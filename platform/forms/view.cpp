#include "platform/forms/view.h"

#include <stdexcept>

#include "platform/forms/constants.h"

namespace forms {

namespace {
View* current = nullptr;
}

bool WindowStyle::HasTitleBar() const {
  if (border_style == 0) return false;
  // Without a caption and a control box there is nothing to put in a title bar.
  return has_caption || control_box;
}

FrameMetrics ClassicFrameMetrics(const WindowStyle& style, float tpp_x, float tpp_y) {
  float border = 0;
  switch (style.border_style) {
    case vbBSNone: border = 0; break;
    case vbSizable:
    case vbSizableToolWindow: border = 4; break;
    default: border = 3; break;
  }
  float caption = 0;
  if (style.HasTitleBar())
    caption = (style.border_style == vbFixedToolWindow || style.border_style == vbSizableToolWindow) ? 15 : 19;
  return FrameMetrics{border * tpp_x, (border + caption) * tpp_y, border * tpp_x, border * tpp_y};
}

void SetView(View* view) { current = view; }

View& CurrentView() {
  if (current == nullptr) throw std::logic_error("no forms view installed");
  return *current;
}

bool HasView() { return current != nullptr; }

}  // namespace forms
