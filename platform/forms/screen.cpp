#include "platform/forms/screen.h"

#include "platform/forms/view.h"

namespace forms {

ScreenObject Screen;
AppObject App;

float ScreenObject::Width() const { return CurrentView().ScreenWidth(); }
float ScreenObject::Height() const { return CurrentView().ScreenHeight(); }
float ScreenObject::TwipsPerPixelX() const { return CurrentView().TwipsPerPixelX(); }
float ScreenObject::TwipsPerPixelY() const { return CurrentView().TwipsPerPixelY(); }
int16_t ScreenObject::MousePointer() const { return mouse_pointer_; }
void ScreenObject::SetMousePointer(int16_t pointer) {
  mouse_pointer_ = pointer;
  CurrentView().ScreenMousePointerChanged(pointer);
}

}  // namespace forms
