#pragma once
// The Qt 6 Widgets view of the toolkit. Needs a QApplication; the entry point
// creates one, constructs the view and passes it to forms::SetView.
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "platform/forms/view.h"

class QEventLoop;
class QKeyEvent;

namespace forms::qt {

class FormWindow;
class NativeControl;

class QtView : public QObject, public View {
 public:
  QtView();
  ~QtView() override;

  // --- View ---
  float ScreenWidth() const override;
  float ScreenHeight() const override;
  // 1440 / the primary screen's logical DPI.
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;
  bool SnapsToPixels() const override { return true; }
  FrameMetrics Frame(const WindowStyle& style) const override;
  TextExtent MeasureText(const Font& font, std::u16string_view text, float wrap_width) const override;
  void CreateWindow(Form& form) override;
  void DestroyWindow(Form& form) override;
  void FormChanged(Form& form) override;
  void CreateControl(Control& control) override;
  void DestroyControl(Control& control) override;
  void ControlChanged(Control& control) override;
  void ScreenMousePointerChanged(int16_t pointer) override;
  void FocusChanged(Form& form) override;
  int16_t ShowMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) override;
  void ProcessPendingEvents() override;
  void RunEventLoop() override;
  void ExitEventLoop() override;

  // --- for the widgets ---
  int PixelsX(float twips) const;
  int PixelsY(float twips) const;
  static WindowStyle StyleOf(const Form& form);
  // The window and widgets of loaded forms (nullptr when there is none).
  FormWindow* WindowOf(const Form& form) const;
  QWidget* WidgetOf(const Control& control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* ParentFor(const Control& control) const;
  void Build(Control& control);
  void SyncControl(Control& control);
  // Puts Qt's focus where the model has it: on the active control's widget,
  // or on the window itself when the form has no active control (so that
  // Qt does not move it on its own when a focused widget is hidden).
  void ApplyFocus(const Form& form);
  Control* ControlOf(const QWidget* widget) const;
  // The window of a loaded form that holds the widget, or nullptr.
  FormWindow* LiveWindowOf(const QWidget& widget) const;
  // Space coming up presses the button it went down on.
  bool KeyReleased(const QKeyEvent& event, const QWidget& widget);
  // A text box is named for a screen reader by the label just before it in
  // the tab order, as the toolkit's forms pair a label with its field.
  void NameTextBoxOfRow(const Control& control);

  std::map<const Form*, QPointer<FormWindow>> windows_;
  std::map<const Control*, NativeControl*> controls_;
  std::map<const Control*, QPointer<QWidget>> widgets_;
  std::map<const Control*, const Form*> owners_;
  QEventLoop* loop_ = nullptr;
  bool exit_requested_ = false;
  bool override_cursor_ = false;
  bool substituting_ = false;
  const QEvent* travelling_ = nullptr;  // the key event last seen, until the loop runs again
  QPointer<QWidget> receiver_;
  bool forget_queued_ = false;  // sending a key whose KeyAscii a handler changed
};

}  // namespace forms::qt
