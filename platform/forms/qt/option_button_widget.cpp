// OptionButton: a QRadioButton. The model keeps the groups (one per
// container), so Qt's own exclusivity is off and the widget shows the model.
#include <QRadioButton>

#include "platform/forms/form.h"
#include "platform/forms/option_button.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class OptionButtonWidget : public QRadioButton, public NativeControl {
 public:
  OptionButtonWidget(OptionButton& option, QWidget* parent) : QRadioButton(parent), option_(option) {
    setObjectName(QStringLiteral("OptionButton"));
    setAutoExclusive(false);
    QObject::connect(this, &QRadioButton::clicked, this, [this] {
      if (Detached()) return;
      QPointer<QRadioButton> self(this);
      ViewEvents::OptionSelected(option_);
      // A click on a selected button must not clear it: show the model again.
      if (self != nullptr && !Detached()) setChecked(option_.Value());
    });
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, option_, *this);
    setText(QtView::ToQString(option_.Caption()));
    setChecked(option_.Value());
  }

 private:
  OptionButton& option_;
};
}  // namespace

NativeControl* CreateOptionButtonWidget(OptionButton& option, QWidget* parent) {
  return new OptionButtonWidget(option, parent);
}

}  // namespace forms::qt
