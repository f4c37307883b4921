#pragma once
// A Qt widget that mirrors one model control. Each control kind has its own
// widget class (one file per kind); Sync() copies the model's properties.
#include <QWidget>

namespace forms {
class Control;
class Label;
class TextBox;
class CommandButton;
class Frame;
class OptionButton;
class Image;
}  // namespace forms

namespace forms::qt {

class QtView;

class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual QWidget* Widget() = 0;
  // Reads every property from the model; geometry comes already in pixels.
  virtual void Sync(const QtView& view) = 0;
  // The model control is gone (the widget only waits for its deletion): from
  // now on the widget reports nothing.
  void Detach() { detached_ = true; }
  bool Detached() const { return detached_; }

 private:
  bool detached_ = false;
};

// Creates the widget for a control of any kind, as a child of parent.
NativeControl* CreateNativeControl(Control& control, QWidget* parent);

// One per control kind, each in its own file.
NativeControl* CreateLabelWidget(Label& label, QWidget* parent);
NativeControl* CreateTextBoxWidget(TextBox& box, QWidget* parent);
NativeControl* CreateCommandButtonWidget(CommandButton& button, QWidget* parent);
NativeControl* CreateFrameWidget(Frame& frame, QWidget* parent);
NativeControl* CreateOptionButtonWidget(OptionButton& option, QWidget* parent);
NativeControl* CreateImageWidget(Image& image, QWidget* parent);

// Geometry, visibility, enabled state and font, common to every kind.
void SyncCommon(const QtView& view, const Control& control, QWidget& widget);

}  // namespace forms::qt
