#include "platform/forms/qt/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/forms/constants.h"

namespace forms::qt {

namespace {
struct MessageButton {
  const char16_t* text;
  int16_t answer;
  QMessageBox::ButtonRole role;
};

std::vector<MessageButton> ButtonsFor(int16_t style) {
  switch (style & 7) {
    case vbOKCancel: return {{u"OK", vbOK, QMessageBox::AcceptRole}, {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
      return {{u"Прервать", vbAbort, QMessageBox::RejectRole},
              {u"Повторить", vbRetry, QMessageBox::AcceptRole},
              {u"Пропустить", vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
      return {{u"Да", vbYes, QMessageBox::YesRole},
              {u"Нет", vbNo, QMessageBox::NoRole},
              {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    case vbYesNo: return {{u"Да", vbYes, QMessageBox::YesRole}, {u"Нет", vbNo, QMessageBox::NoRole}};
    case vbRetryCancel:
      return {{u"Повторить", vbRetry, QMessageBox::AcceptRole}, {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    default: return {{u"OK", vbOK, QMessageBox::AcceptRole}};
  }
}

QMessageBox::Icon IconFor(int16_t style) {
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}
// Keeps Esc from a box that has no Cancel: QMessageBox would otherwise pick an
// escape button of its own (No, for Yes/No).
class IgnoreEscape : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
      return true;
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

QMessageBox* BuildMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) {
  auto* box = new QMessageBox(QApplication::activeWindow());
  box->setWindowTitle(QString::fromStdU16String(title));
  QString text = QString::fromStdU16String(prompt);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
  box->setText(text);
  box->setTextFormat(Qt::PlainText);
  box->setIcon(IconFor(style));
  box->setWindowModality(Qt::ApplicationModal);
  const std::vector<MessageButton> buttons = ButtonsFor(style);
  const size_t default_index = std::min<size_t>((style >> 8) & 3, buttons.size() - 1);
  QAbstractButton* escape = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* button = box->addButton(QString::fromUtf16(buttons[i].text), buttons[i].role);
    button->setProperty("answer", static_cast<int>(buttons[i].answer));
    if (i == default_index) box->setDefaultButton(button);
    if (buttons[i].answer == vbCancel || buttons.size() == 1) escape = button;
  }
  // Esc answers Cancel (or the only button); without either, Esc does nothing.
  box->setEscapeButton(escape);
  if (escape == nullptr) {
    auto* filter = new IgnoreEscape(box);
    box->installEventFilter(filter);
    for (QAbstractButton* button : box->buttons()) button->installEventFilter(filter);
  }
  return box;
}

int16_t RunMessageBox(QMessageBox& box) {
  QAbstractButton* escape = box.escapeButton();
  while (true) {
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) clicked = escape;
    if (clicked != nullptr) return static_cast<int16_t>(clicked->property("answer").toInt());
    // Closed without an answer where no Cancel exists: ask again.
  }
}

}  // namespace forms::qt
