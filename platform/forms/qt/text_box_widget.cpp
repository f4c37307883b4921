// TextBox: a single-line QLineEdit whose edits go to the model.
#include <QLineEdit>

#include <limits>

#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/text_box.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class TextBoxWidget : public QLineEdit, public NativeControl {
 public:
  TextBoxWidget(TextBox& box, QWidget* parent) : QLineEdit(parent), box_(box) {
    setObjectName(QStringLiteral("TextBox"));
    // A text box has no length limit; QLineEdit's default of 32767 would silently cut a paste.
    setMaxLength(std::numeric_limits<int>::max());
    // Only the user's edits: text set from the model does not come back.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (!Detached()) ViewEvents::TextEdited(box_, text.toStdU16String());
    });
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, box_, *this);
    const QString text = QString::fromStdU16String(box_.Text());
    if (text != this->text()) setText(text);
  }

 private:
  TextBox& box_;
};
}  // namespace

NativeControl* CreateTextBoxWidget(TextBox& box, QWidget* parent) { return new TextBoxWidget(box, parent); }

}  // namespace forms::qt
