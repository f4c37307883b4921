#pragma once
// The view that tests run on: no windows, but the same model semantics. A test
// sets the screen, the frame metrics and pixel snapping, scripts the answers of
// message boxes, and plays the user: clicks, key presses, typing, option
// selection and close requests, either at once or queued for DoEvents and the
// event loop to drain.
//
//   forms::headless::HeadlessView view;   // installs itself, removes itself
//   view.SetScreenSize(19200, 14400);
//   view.AnswerMessageBox(forms::vbNo);
//   view.RequestClose(*frm);
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/constants.h"
#include "platform/forms/view.h"

namespace forms {
class TextBox;
class OptionButton;
}  // namespace forms

namespace forms::headless {

struct MessageBoxRecord {
  std::u16string prompt;
  int16_t style;
  std::u16string title;
};

class HeadlessView : public View {
 public:
  // Installs itself as the current view and resets the program's ended state.
  HeadlessView();
  ~HeadlessView() override;

  // --- set-up ---
  // Defaults: 1280 x 960 pixels at 15 twips per pixel, no snapping, and frame
  // metrics of the classic theme (3 px fixed / 4 px sizable border, 19 px caption).
  void SetScreenSize(float width_twips, float height_twips);
  void SetTwipsPerPixel(float x, float y);
  void SetSnapToPixels(bool snap);
  // The same metrics for every window with a title bar, and for those without.
  void SetFrameMetrics(FrameMetrics titled, FrameMetrics untitled = {});
  void SetFrameMetrics(std::function<FrameMetrics(const WindowStyle&)> metrics);

  // --- message boxes ---
  // Answers are used in order; with none left a box returns its default
  // button's answer (vbOK, vbYes, vbAbort, vbRetry ...).
  void AnswerMessageBox(int16_t answer);
  // Called while a box is "open" (e.g. to post input); its result is the answer.
  void OnMessageBox(std::function<int16_t(const MessageBoxRecord&)> handler);
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  void ClearMessageBoxes() { boxes_.clear(); }

  // --- the user, at once ---
  // Each requires the form to be loaded and visible and the control to be
  // visible and enabled (std::logic_error otherwise): a user cannot click what
  // is not on screen.
  void Click(Control& control);  // a button, a frame's own area, a label, an image, an option
  // Two clicks within the desktop's double-click interval: a Click, then the
  // second press that the toolkit takes as part of the same double click.
  void DoubleClick(Control& control);
  void PressKey(Form& form, char16_t character);  // a character key: KeyPress
  // Enter 13, Esc 27, Space 32 (through the toolkit's keyboard rules, as
  // PressKeyCode), Backspace 8, Ctrl+letter 1..26.
  void PressKeyAscii(Form& form, int16_t key_ascii);
  void PressNonCharacterKey(Form& form);  // a function key: raises nothing
  // A key the toolkit acts on: vbKeyTab, vbKeyReturn, vbKeyEscape, vbKeySpace
  // or an arrow, with vbShiftMask for Shift, pressed and released
  // (ViewEvents::KeyDown, KeyUp). Enter, Esc and Space that the rules leave
  // alone go on to KeyPress.
  void PressKeyCode(Form& form, int16_t key_code, int16_t shift = 0);
  // The same key held down long enough for `repeats` auto-repeated presses
  // before it is released.
  void HoldKeyCode(Form& form, int16_t key_code, int repeats, int16_t shift = 0);
  void PressTab(Form& form, bool shift = false) { PressKeyCode(form, vbKeyTab, shift ? vbShiftMask : 0); }
  // The window becomes the active one, as a shown window does.
  void Activate(Form& form);
  void Type(TextBox& box, const std::u16string& text);         // appends
  void ReplaceText(TextBox& box, const std::u16string& text);  // select all, type
  void Select(OptionButton& option);
  void RequestClose(Form& form);  // the close box

  // --- the user, queued for DoEvents / the event loop ---
  void Post(std::function<void()> input);
  void PostClick(Control& control);
  void PostKey(Form& form, char16_t character);
  void PostClose(Form& form);
  size_t PendingEvents() const { return pending_.size(); }
  int DoEventsCalls() const { return do_events_calls_; }

  // --- natives ---
  bool HasNative(const Form& form) const { return windows_.count(&form) != 0; }
  bool HasNative(const Control& control) const { return controls_.count(&control) != 0; }
  int16_t ScreenMousePointer() const { return screen_pointer_; }
  bool EventLoopRunning() const { return running_; }

  // --- View ---
  float ScreenWidth() const override { return screen_width_; }
  float ScreenHeight() const override { return screen_height_; }
  float TwipsPerPixelX() const override { return tpp_x_; }
  float TwipsPerPixelY() const override { return tpp_y_; }
  bool SnapsToPixels() const override { return snap_; }
  FrameMetrics Frame(const WindowStyle& style) const override;
  // Every character is half the font size wide, every line 1.2 times its height.
  TextExtent MeasureText(const Font& font, std::u16string_view text, float wrap_width) const override;
  void CreateWindow(Form& form) override;
  void DestroyWindow(Form& form) override;
  void FormChanged(Form&) override {}
  void CreateControl(Control& control) override;
  void DestroyControl(Control& control) override;
  void ControlChanged(Control&) override {}
  void ScreenMousePointerChanged(int16_t pointer) override { screen_pointer_ = pointer; }
  int16_t ShowMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) override;
  void ProcessPendingEvents() override;
  void RunEventLoop() override;
  void ExitEventLoop() override { exit_requested_ = true; }

 private:
  void RequireOnScreen(const Form& form) const;
  void RequireOnScreen(const Control& control) const;

  float screen_width_ = 19200, screen_height_ = 14400;
  float tpp_x_ = 15, tpp_y_ = 15;
  bool snap_ = false;
  std::function<FrameMetrics(const WindowStyle&)> frame_;
  std::deque<int16_t> answers_;
  std::function<int16_t(const MessageBoxRecord&)> box_handler_;
  std::vector<MessageBoxRecord> boxes_;
  std::deque<std::function<void()>> pending_;
  std::set<const Form*> windows_;
  std::set<const Control*> controls_;
  int16_t screen_pointer_ = 0;
  int do_events_calls_ = 0;
  bool running_ = false;
  bool exit_requested_ = false;
  View* previous_ = nullptr;
};

}  // namespace forms::headless
