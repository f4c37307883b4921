// OptionButton: a QRadioButton. The model keeps the groups (one per
// container) and the widget shows the model. Qt's exclusivity groups the same
// buttons (those of one parent widget) and is what makes a screen reader call
// them radio buttons; it is set aside only while the model's value is shown,
// since Qt refuses to clear the one checked button of its group.
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/form.h"
#include "platform/forms/option_button.h"
#include "platform/forms/qt/fitted_caption.h"
#include "platform/forms/qt/focus_style.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class OptionButtonWidget : public QRadioButton, public NativeControl {
 public:
  OptionButtonWidget(OptionButton& option, QWidget* parent) : QRadioButton(parent), option_(option) {
    setObjectName(QStringLiteral("OptionButton"));
    setStyle(FocusStyle());
    setAutoExclusive(true);
    QObject::connect(this, &QRadioButton::clicked, this, [this] {
      if (Detached()) return;
      QPointer<QRadioButton> self(this);
      ViewEvents::OptionSelected(option_);
      // A click on a selected button must not clear it: show the model again.
      if (self != nullptr && !Detached()) ShowValue();
    });
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, option_, *this);
    // One line beside the round mark; a caption too long for it is cut at a word.
    QStyleOptionButton layout;
    initStyleOption(&layout);
    ShowFittedCaption(*this, QString::fromStdU16String(option_.Caption()),
                      style()->subElementRect(QStyle::SE_RadioButtonContents, &layout, this), Qt::AlignLeft);
    ShowValue();
  }

 private:
  void ShowValue() {
    if (isChecked() == option_.Value()) return;
    setAutoExclusive(false);
    setChecked(option_.Value());
    setAutoExclusive(true);
  }

  OptionButton& option_;
};
}  // namespace

NativeControl* CreateOptionButtonWidget(OptionButton& option, QWidget* parent) {
  return new OptionButtonWidget(option, parent);
}

}  // namespace forms::qt
