// CommandButton: a QPushButton whose clicks raise the model's Click.
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/command_button.h"
#include "platform/forms/qt/fitted_caption.h"
#include "platform/forms/qt/focus_style.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class CommandButtonWidget : public QPushButton, public NativeControl {
 public:
  CommandButtonWidget(CommandButton& button, QWidget* parent) : QPushButton(parent), button_(button) {
    setObjectName(QStringLiteral("CommandButton"));
    setStyle(FocusStyle());
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
      if (!Detached()) ViewEvents::Click(button_);
    });
  }
  QWidget* Widget() override { return this; }

  void Sync(const QtView& view) override {
    SyncCommon(view, button_, *this);
    QStyleOptionButton layout;
    initStyleOption(&layout);
    ShowFittedCaption(*this, QString::fromStdU16String(button_.Caption()),
                      style()->subElementRect(QStyle::SE_PushButtonContents, &layout, this), Qt::AlignHCenter);
    // Drawn as the default button; Enter itself is the model's.
    setDefault(button_.Default());
  }

 protected:
  // Qt takes the second press of a double click as another press, and so as
  // another click; the toolkit takes it as part of the first.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    if (!Detached()) ViewEvents::DoubleClick(button_);
  }

 private:
  CommandButton& button_;
};
}  // namespace

NativeControl* CreateCommandButtonWidget(CommandButton& button, QWidget* parent) {
  return new CommandButtonWidget(button, parent);
}

}  // namespace forms::qt
