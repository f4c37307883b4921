#include "platform/forms/qt/qt_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/program.h"
#include "platform/forms/qt/fonts.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/message_box.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/pointer.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
// How long DoEvents waits for a shown window to appear before it paints.
constexpr qint64 kExposeWaitMs = 2000;

QScreen* PrimaryScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) throw std::runtime_error("no screen");
  return screen;
}

bool HasWindowManagerFrames() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

// The KeyCode of a key the toolkit acts on itself (Tab, Enter, Esc, Space,
// the arrows), or 0; Ctrl and Alt combinations are not the toolkit's.
int16_t ToolkitKeyCode(const QKeyEvent& event, int16_t& shift) {
  shift = (event.modifiers() & Qt::ShiftModifier) ? vbShiftMask : 0;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (event.key()) {
    case Qt::Key_Tab: return vbKeyTab;
    case Qt::Key_Backtab: shift = vbShiftMask; return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    default: return 0;
  }
}

// KeyAscii of a key event, or 0 for keys that raise no KeyPress (arrows,
// function keys, Delete, Tab, modifiers alone).
int16_t KeyAsciiOf(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
  if (key == Qt::Key_Escape) return 27;
  if (key == Qt::Key_Backspace) return 8;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return 0;
  if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<int16_t>(key - Qt::Key_A + 1);
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  const char16_t c = text.at(0).unicode();
  if (c < 32 || c == 127) return 0;
  return AnsiKeyCode(c);
}
}  // namespace

QtView::QtView() {
  if (qApp == nullptr) throw std::logic_error("the Qt view needs a QApplication");
  // The model decides when the program ends, not the last closed window.
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(this);
}

QtView::~QtView() {
  // Forms still loaded lose their windows now, not at exit when Qt is gone.
  if (HasView() && &CurrentView() == this) {
    EndProgram(ExitStatus());
    ResetProgram();
    SetView(nullptr);
  }
  if (qApp != nullptr) qApp->removeEventFilter(this);
  if (override_cursor_) QGuiApplication::restoreOverrideCursor();
  for (auto& [form, window] : windows_) delete window.data();
}

float QtView::TwipsPerPixelX() const { return 1440.f / static_cast<float>(PrimaryScreen()->logicalDotsPerInchX()); }
float QtView::TwipsPerPixelY() const { return 1440.f / static_cast<float>(PrimaryScreen()->logicalDotsPerInchY()); }
float QtView::ScreenWidth() const { return static_cast<float>(PrimaryScreen()->geometry().width()) * TwipsPerPixelX(); }
float QtView::ScreenHeight() const {
  return static_cast<float>(PrimaryScreen()->geometry().height()) * TwipsPerPixelY();
}

int QtView::PixelsX(float twips) const { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int QtView::PixelsY(float twips) const { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }

WindowStyle QtView::StyleOf(const Form& form) {
  return WindowStyle{form.BorderStyle(), !form.Caption().empty(), form.ControlBox(), form.MinButton(),
                     form.MaxButton()};
}

FrameMetrics QtView::Frame(const WindowStyle& style) const {
  if (!style.HasTitleBar() || style.border_style == 0 || !HasWindowManagerFrames()) return FrameMetrics{};
  // A shown decorated window tells what the window manager really draws.
  for (const auto& [form, window] : windows_) {
    if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) continue;
    if (window->windowFlags() & Qt::FramelessWindowHint) continue;
    const QMargins m = window->windowHandle()->frameMargins();
    if (m.isNull()) continue;
    return FrameMetrics{m.left() * TwipsPerPixelX(), m.top() * TwipsPerPixelY(), m.right() * TwipsPerPixelX(),
                        m.bottom() * TwipsPerPixelY()};
  }
  // Before any window is shown: the classic metrics.
  return ClassicFrameMetrics(style, TwipsPerPixelX(), TwipsPerPixelY());
}

TextExtent QtView::MeasureText(const Font& font, std::u16string_view text, float wrap_width) const {
  const QFontMetricsF metrics(ToQFont(font));
  const QString qtext = QStringView(text).toString();
  QRectF box;
  if (wrap_width > 0) {
    box = metrics.boundingRect(QRectF(0, 0, wrap_width / TwipsPerPixelX(), 1e6), Qt::TextWordWrap, qtext);
  } else {
    box = QRectF(0, 0, metrics.horizontalAdvance(qtext), metrics.height());
  }
  return TextExtent{static_cast<float>(std::ceil(box.width())) * TwipsPerPixelX(),
                    static_cast<float>(std::ceil(box.height())) * TwipsPerPixelY()};
}

FormWindow* QtView::WindowOf(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* QtView::WidgetOf(const Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

QWidget* QtView::ParentFor(const Control& control) const {
  if (forms::Frame* frame = control.Container()) return WidgetOf(*frame);
  return WindowOf(control.Parent());
}

void QtView::Build(Control& control) {
  if (widgets_.count(&control) != 0) return;
  if (forms::Frame* frame = control.Container()) Build(*frame);
  NativeControl* native = CreateNativeControl(control, ParentFor(control));
  controls_[&control] = native;
  widgets_[&control] = native->Widget();
  owners_[&control] = &control.Parent();
  native->Sync(*this);
  NameTextBoxOfRow(control);
}

void QtView::NameTextBoxOfRow(const Control& control) {
  const std::vector<Control*>& order = control.Parent().TabOrder();
  auto at = std::find(order.begin(), order.end(), &control);
  if (at == order.end()) return;
  const Control* label = nullptr;
  const Control* box = nullptr;
  if (control.Kind() == ControlKind::kTextBox && at != order.begin()) {
    label = *(at - 1);
    box = &control;
  } else if (control.Kind() == ControlKind::kLabel && at + 1 != order.end()) {
    label = &control;
    box = *(at + 1);
  }
  if (label == nullptr || label->Kind() != ControlKind::kLabel || box->Kind() != ControlKind::kTextBox) return;
  if (QWidget* widget = WidgetOf(*box))
    widget->setAccessibleName(QString::fromStdU16String(static_cast<const Label&>(*label).Caption()));
}

void QtView::CreateWindow(Form& form) {
  auto* window = new FormWindow(*this, form);
  windows_[&form] = window;
  for (Control* control : form.Controls()) Build(*control);
  window->Sync();
}

void QtView::DestroyWindow(Form& form) {
  // The form may be half destroyed: use it only as a key.
  for (auto it = owners_.begin(); it != owners_.end();) {
    if (it->second == &form) {
      if (widgets_[it->first] != nullptr) controls_[it->first]->Detach();
      controls_.erase(it->first);
      widgets_.erase(it->first);
      it = owners_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  if (FormWindow* window = it->second.data()) {
    window->Detach();
    window->hide();
    // Possibly inside the window's own close event: delete it later.
    window->deleteLater();
  }
  windows_.erase(it);
}

void QtView::FormChanged(Form& form) {
  if (FormWindow* window = WindowOf(form)) window->Sync();
}

void QtView::CreateControl(Control& control) { Build(control); }

void QtView::DestroyControl(Control& control) {
  const Form& form = control.Parent();
  if (QWidget* widget = WidgetOf(control)) {
    controls_[&control]->Detach();
    widget->hide();
    widget->deleteLater();
  }
  controls_.erase(&control);
  widgets_.erase(&control);
  owners_.erase(&control);
  ApplyFocus(form);
}

void QtView::ControlChanged(Control& control) {
  SyncControl(control);
  // Hiding or disabling the focused widget makes Qt move the focus itself.
  ApplyFocus(control.Parent());
}

void QtView::FocusChanged(Form& form) { ApplyFocus(form); }

void QtView::ApplyFocus(const Form& form) {
  FormWindow* window = WindowOf(form);
  if (window == nullptr || !form.IsLoaded()) return;
  Control* active = form.ActiveControl();
  QWidget* target = active != nullptr ? WidgetOf(*active) : nullptr;
  if (target == nullptr) target = window;
  if (window->focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
}

Control* QtView::ControlOf(const QWidget* widget) const {
  for (const auto& [control, w] : widgets_)
    if (w == widget) return const_cast<Control*>(control);
  return nullptr;
}

void QtView::SyncControl(Control& control) {
  QWidget* widget = WidgetOf(control);
  if (widget == nullptr) return;
  QWidget* parent = ParentFor(control);
  if (parent != nullptr && widget->parentWidget() != parent) widget->setParent(parent);
  controls_[&control]->Sync(*this);
  NameTextBoxOfRow(control);
}

void QtView::ScreenMousePointerChanged(int16_t pointer) {
  if (override_cursor_) {
    QGuiApplication::restoreOverrideCursor();
    override_cursor_ = false;
  }
  // A non-zero Screen pointer overrides every window's own.
  if (pointer != 0) {
    QGuiApplication::setOverrideCursor(ToCursor(pointer));
    override_cursor_ = true;
  }
}

int16_t QtView::ShowMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) {
  std::unique_ptr<QMessageBox> box(BuildMessageBox(prompt, style, title));
  return RunMessageBox(*box);
}

void QtView::ProcessPendingEvents() {
  // A window shown a moment ago can be painted only once the window system has
  // exposed it (mapped it, through the window manager): wait for that, briefly,
  // so that what the program does next (starting Word, say) happens with every
  // shown window already on screen. Qt paints a window, whole, as it is exposed;
  // the windows that were on screen already are painted here.
  const auto exposed = [](const FormWindow& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
  };
  std::vector<QPointer<FormWindow>> awaited;
  for (const auto& [form, window] : windows_)
    if (window != nullptr && window->isVisible() && !exposed(*window)) awaited.push_back(window);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  const auto unexposed = [&] {
    for (const auto& [form, window] : windows_)
      if (window != nullptr && window->isVisible() && window->windowHandle() != nullptr && !exposed(*window))
        return true;
    return false;
  };
  QElapsedTimer waited;
  waited.start();
  while (unexposed() && waited.elapsed() < kExposeWaitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  for (const auto& [form, window] : windows_) {
    if (window == nullptr || !window->isVisible()) continue;
    const bool painted_on_expose =
        exposed(*window) && std::find(awaited.begin(), awaited.end(), window) != awaited.end();
    if (!painted_on_expose) window->repaint();
  }
  // What was painted goes out to the window system now.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtView::RunEventLoop() {
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

void QtView::ExitEventLoop() {
  if (loop_ != nullptr) loop_->quit();
}

FormWindow* QtView::LiveWindowOf(const QWidget& widget) const {
  auto* window = dynamic_cast<FormWindow*>(widget.window());
  // A window of an unloaded form may linger until deleted.
  for (const auto& [form, w] : windows_)
    if (window != nullptr && w == window) return window;
  return nullptr;
}

bool QtView::KeyReleased(const QKeyEvent& event, const QWidget& widget) {
  // X11's auto-repeat sends a release before each repeated press: only the
  // last release, when the key really comes up, counts.
  if (event.isAutoRepeat() || event.key() != Qt::Key_Space) return false;
  FormWindow* window = LiveWindowOf(widget);
  return window != nullptr && ViewEvents::KeyUp(window->ModelForm(), vbKeySpace);
}

bool QtView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType() &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
    // The mouse put the focus on a control: the model follows.
    if (Control* control = ControlOf(static_cast<QWidget*>(watched))) ViewEvents::FocusTaken(*control);
    return false;
  }
  if (event->type() == QEvent::KeyRelease && watched->isWidgetType())
    return KeyReleased(*static_cast<QKeyEvent*>(event), *static_cast<QWidget*>(watched));
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // An ignored key travels up to the parents as the same event: handle it
  // once, where it starts.
  if (event == travelling_ && receiver_ != nullptr && widget != receiver_ && widget->isAncestorOf(receiver_))
    return false;
  travelling_ = event;
  receiver_ = widget;
  if (!forget_queued_) {
    forget_queued_ = true;
    QTimer::singleShot(0, this, [this] {
      travelling_ = nullptr;
      forget_queued_ = false;
    });
  }
  FormWindow* window = LiveWindowOf(*widget);
  if (window == nullptr) return dynamic_cast<FormWindow*>(widget->window()) != nullptr;
  int16_t shift = 0;
  const int16_t key_code = ToolkitKeyCode(*static_cast<QKeyEvent*>(event), shift);
  // The key went to this widget, so its control is the one with the focus.
  if (Control* control = ControlOf(widget); control != nullptr && control != window->ModelForm().ActiveControl())
    ViewEvents::FocusTaken(*control);
  // Tab, the arrows and the button keys follow the toolkit's rules, not Qt's.
  if (key_code != 0 && !substituting_ &&
      ViewEvents::KeyDown(window->ModelForm(), key_code, shift, static_cast<QKeyEvent*>(event)->isAutoRepeat()))
    return true;
  const int16_t key_ascii = KeyAsciiOf(*static_cast<QKeyEvent*>(event));
  if (key_ascii == 0) return false;
  if (substituting_) return false;
  QPointer<QWidget> guard(widget);
  const auto& original = *static_cast<QKeyEvent*>(event);
  const int16_t result = ViewEvents::KeyPress(window->ModelForm(), key_ascii);
  // KeyAscii = 0 swallows the key; so does a window that went meanwhile.
  if (result == 0 || guard == nullptr || WindowOf(window->ModelForm()) != window) return true;
  if (result == key_ascii) return false;
  // The handler changed KeyAscii: the control gets the other character instead.
  const char16_t character = CharacterOfAnsiKeyCode(result);
  int key = 0;
  if (result == 13) key = Qt::Key_Return;
  if (result == 8) key = Qt::Key_Backspace;
  if (result == 27) key = Qt::Key_Escape;
  QKeyEvent replacement(QEvent::KeyPress, key, original.modifiers() & ~Qt::ControlModifier, QString(QChar(character)));
  substituting_ = true;
  QApplication::sendEvent(widget, &replacement);
  substituting_ = false;
  return true;
}

}  // namespace forms::qt
