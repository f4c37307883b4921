#include "platform/forms/qt/native_control.h"

#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/qt/fonts.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/text_box.h"

namespace forms::qt {

NativeControl* CreateNativeControl(Control& control, QWidget* parent) {
  switch (control.Kind()) {
    case ControlKind::kLabel: return CreateLabelWidget(static_cast<Label&>(control), parent);
    case ControlKind::kTextBox: return CreateTextBoxWidget(static_cast<TextBox&>(control), parent);
    case ControlKind::kCommandButton: return CreateCommandButtonWidget(static_cast<CommandButton&>(control), parent);
    case ControlKind::kFrame: return CreateFrameWidget(static_cast<Frame&>(control), parent);
    case ControlKind::kOptionButton: return CreateOptionButtonWidget(static_cast<OptionButton&>(control), parent);
    case ControlKind::kImage: return CreateImageWidget(static_cast<Image&>(control), parent);
  }
  return nullptr;
}

void SyncCommon(const QtView& view, const Control& control, QWidget& widget) {
  widget.setGeometry(view.PixelsX(control.Left()), view.PixelsY(control.Top()), view.PixelsX(control.Width()),
                     view.PixelsY(control.Height()));
  widget.setFont(ToQFont(control.Font()));
  widget.setEnabled(control.Enabled());
  widget.setVisible(control.Visible());
}

}  // namespace forms::qt
