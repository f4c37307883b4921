#include "platform/forms/qt/form_window.h"

#include <QCloseEvent>

#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/pictures.h"
#include "platform/forms/qt/pointer.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

FormWindow::FormWindow(QtView& view, Form& form) : QWidget(nullptr), view_(view), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(FlagsFor());
}

Qt::WindowFlags FormWindow::FlagsFor() const {
  const WindowStyle style = QtView::StyleOf(form_);
  Qt::WindowFlags flags = form_.ShowInTaskbar() ? Qt::Window : Qt::Tool;
  if (!style.HasTitleBar()) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style.control_box) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.min_button) flags |= Qt::WindowMinimizeButtonHint;
    if (style.max_button && style.border_style == vbSizable) flags |= Qt::WindowMaximizeButtonHint;
  }
  // Windows draws a thin frame that cannot be dragged for a fixed border; X11 ignores the hint.
  if (style.border_style != vbSizable && style.border_style != vbSizableToolWindow) {
    flags |= Qt::MSWindowsFixedSizeDialogHint;
  }
  return flags;
}

void FormWindow::Sync() {
  const Qt::WindowFlags flags = FlagsFor();
  if (flags != windowFlags()) {
    const bool was_visible = isVisible();
    setWindowFlags(flags);  // hides the window
    if (was_visible) show();
  }
  setWindowTitle(QString::fromStdU16String(form_.Caption()));
  if (form_.Icon() != applied_icon_) {
    setWindowIcon(ToIcon(form_.Icon()));
    applied_icon_ = form_.Icon();
  }
  syncing_ = true;
  const QSize client(view_.PixelsX(form_.ScaleWidth()), view_.PixelsY(form_.ScaleHeight()));
  if (client != applied_size_) {
    applied_size_ = client;
    const int16_t border = form_.BorderStyle();
    if (border == vbSizable || border == vbSizableToolWindow) {
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      resize(client);
    } else {
      setFixedSize(client);
    }
  }
  // move() places the frame's corner, as the model's Left and Top do.
  const QPoint position(view_.PixelsX(form_.Left()), view_.PixelsY(form_.Top()));
  if (position != applied_pos_) {
    applied_pos_ = position;
    move(position);
  }
  syncing_ = false;
  if (form_.MousePointer() == vbDefault) {
    unsetCursor();
  } else {
    setCursor(ToCursor(form_.MousePointer()));
  }
  if (form_.Visible() != isVisible()) {
    setVisible(form_.Visible());
    // Show activates the window, so that its keys reach it (the splash window
    // has no control to click first).
    if (form_.Visible()) {
      raise();
      activateWindow();
    }
  }
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (detached_ || syncing_ || !isVisible()) return;
  // pos() of a window includes its frame, like the model's Left and Top.
  applied_pos_ = pos();
  ViewEvents::WindowMoved(form_, static_cast<float>(pos().x()) * view_.TwipsPerPixelX(),
                          static_cast<float>(pos().y()) * view_.TwipsPerPixelY());
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (detached_ || syncing_ || !isVisible()) return;
  applied_size_ = size();
  ViewEvents::WindowResized(form_, static_cast<float>(width()) * view_.TwipsPerPixelX(),
                            static_cast<float>(height()) * view_.TwipsPerPixelY());
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !detached_) ViewEvents::Activated(form_);
  return handled;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: Unload with its Cancel. If it unloads, the view
  // destroys this window afterwards.
  event->ignore();
  if (!detached_) ViewEvents::CloseRequest(form_);
}

}  // namespace forms::qt
