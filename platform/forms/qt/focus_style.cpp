#include "platform/forms/qt/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace forms::qt {

namespace {

class DottedFocusStyle : public QProxyStyle {
 public:
  // The base is a fresh copy of the application's style, so that the proxy
  // owns it and the application's own stays untouched.
  DottedFocusStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool ours = element == CE_PushButton || element == CE_RadioButton;
    if (!ours || button == nullptr || !(option->state & State_HasFocus)) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    // The base draws the control without a focus of its own making, then the
    // dotted rectangle goes where the toolkit's system puts it.
    QStyleOptionButton plain = *button;
    plain.state &= ~(State_HasFocus | State_KeyboardFocusChange);
    QProxyStyle::drawControl(element, &plain, painter, widget);
    const QRect box =
        subElementRect(element == CE_PushButton ? SE_PushButtonFocusRect : SE_RadioButtonFocusRect, button, widget);
    DrawDottedRect(*painter, box, option->palette.color(QPalette::WindowText));
  }

 private:
  // One pixel on, one off, just inside the rectangle.
  static void DrawDottedRect(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.save();
    QPen pen(colour, 1, Qt::CustomDashLine);
    pen.setDashPattern({1, 1});
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
  }
};

}  // namespace

QStyle* FocusStyle() {
  static QPointer<QStyle> style;
  if (style == nullptr) {
    style = new DottedFocusStyle;
    style->setParent(qApp);  // goes with the application
  }
  return style.data();
}

}  // namespace forms::qt
