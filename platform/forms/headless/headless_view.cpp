#include "platform/forms/headless/headless_view.h"

#include <cmath>
#include <stdexcept>

#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/option_button.h"
#include "platform/forms/program.h"
#include "platform/forms/text_box.h"
#include "platform/forms/view_events.h"

namespace forms::headless {

namespace {
int16_t DefaultAnswer(int16_t style) {
  const int buttons = style & 7;
  const int default_button = (style >> 8) & 3;  // 0 = first
  static const int16_t kAnswers[6][3] = {
      {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
      {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
  };
  if (buttons > 5) return vbOK;
  return kAnswers[buttons][default_button > 2 ? 0 : default_button];
}
}  // namespace

HeadlessView::HeadlessView() : previous_(HasView() ? &CurrentView() : nullptr) {
  frame_ = [this](const WindowStyle& style) { return ClassicFrameMetrics(style, tpp_x_, tpp_y_); };
  SetView(this);
  ResetProgram();
}

HeadlessView::~HeadlessView() {
  // Whatever a test left loaded goes with its view, without events.
  if (HasView() && &CurrentView() == this) {
    EndProgram(0);
    ResetProgram();
  }
  if (HasView() && &CurrentView() == this) SetView(previous_);
}

void HeadlessView::SetScreenSize(float width_twips, float height_twips) {
  screen_width_ = width_twips;
  screen_height_ = height_twips;
}

void HeadlessView::SetTwipsPerPixel(float x, float y) {
  tpp_x_ = x;
  tpp_y_ = y;
}

void HeadlessView::SetSnapToPixels(bool snap) { snap_ = snap; }

void HeadlessView::SetFrameMetrics(FrameMetrics titled, FrameMetrics untitled) {
  frame_ = [titled, untitled](const WindowStyle& style) { return style.HasTitleBar() ? titled : untitled; };
}

void HeadlessView::SetFrameMetrics(std::function<FrameMetrics(const WindowStyle&)> metrics) {
  frame_ = std::move(metrics);
}

FrameMetrics HeadlessView::Frame(const WindowStyle& style) const { return frame_(style); }

TextExtent HeadlessView::MeasureText(const Font& font, std::u16string_view text, float wrap_width) const {
  const float char_width = font.Size * 10.f;  // half an em, in twips
  const float line_height = font.Size * 24.f;
  if (wrap_width <= 0) {
    return TextExtent{char_width * static_cast<float>(text.size()), line_height};
  }
  // Greedy wrapping at spaces; a word longer than the width gets a line of its own.
  float widest = 0;
  int lines = 1;
  float line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u' ', start);
    if (end == std::u16string_view::npos) end = text.size();
    const float word = char_width * static_cast<float>(end - start);
    const float needed = line == 0 ? word : line + char_width + word;
    if (line > 0 && needed > wrap_width) {
      ++lines;
      line = word;
    } else {
      line = needed;
    }
    widest = std::max(widest, line);
    start = end + 1;
  }
  return TextExtent{widest, line_height * static_cast<float>(lines)};
}

void HeadlessView::CreateWindow(Form& form) {
  windows_.insert(&form);
  for (Control* control : form.Controls()) controls_.insert(control);
}

void HeadlessView::DestroyWindow(Form& form) {
  windows_.erase(&form);
  // The form may be half destroyed here: only compare pointers.
  std::erase_if(controls_, [&](const Control* control) { return &control->Parent() == &form; });
}

void HeadlessView::CreateControl(Control& control) { controls_.insert(&control); }
void HeadlessView::DestroyControl(Control& control) { controls_.erase(&control); }

int16_t HeadlessView::ShowMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) {
  boxes_.push_back(MessageBoxRecord{prompt, style, title});
  if (box_handler_) return box_handler_(boxes_.back());
  if (!answers_.empty()) {
    const int16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return DefaultAnswer(style);
}

void HeadlessView::AnswerMessageBox(int16_t answer) { answers_.push_back(answer); }

void HeadlessView::OnMessageBox(std::function<int16_t(const MessageBoxRecord&)> handler) {
  box_handler_ = std::move(handler);
}

void HeadlessView::RequireOnScreen(const Form& form) const {
  if (!form.IsLoaded() || !HasNative(form)) throw std::logic_error("the window is not loaded");
  if (!form.Visible()) throw std::logic_error("the window is not shown");
}

void HeadlessView::RequireOnScreen(const Control& control) const {
  RequireOnScreen(control.Parent());
  if (!HasNative(control)) throw std::logic_error("the control does not exist");
  for (const forms::Control* c = &control; c != nullptr; c = c->Container()) {
    if (!c->Visible()) throw std::logic_error("the control is not visible");
    if (!c->Enabled()) throw std::logic_error("the control is disabled");
  }
}

void HeadlessView::Click(Control& control) {
  RequireOnScreen(control);
  ViewEvents::Click(control);
}

void HeadlessView::DoubleClick(Control& control) {
  Click(control);
  if (!HasNative(control)) return;  // the first click took the control away
  RequireOnScreen(control);
  ViewEvents::DoubleClick(control);
}

void HeadlessView::PressKey(Form& form, char16_t character) { PressKeyAscii(form, AnsiKeyCode(character)); }

void HeadlessView::PressKeyAscii(Form& form, int16_t key_ascii) {
  if (key_ascii == vbKeyReturn || key_ascii == vbKeyEscape || key_ascii == vbKeySpace) {
    PressKeyCode(form, key_ascii);
    return;
  }
  RequireOnScreen(form);
  ViewEvents::KeyPress(form, key_ascii);
}

void HeadlessView::PressKeyCode(Form& form, int16_t key_code, int16_t shift) { HoldKeyCode(form, key_code, 0, shift); }

void HeadlessView::HoldKeyCode(Form& form, int16_t key_code, int repeats, int16_t shift) {
  RequireOnScreen(form);
  for (int press = 0; press <= repeats; ++press) {
    // What a press did may have closed the window: the keyboard then talks to no one.
    if (!HasNative(form)) return;
    if (ViewEvents::KeyDown(form, key_code, shift, press > 0)) continue;
    if (key_code == vbKeyReturn || key_code == vbKeyEscape || key_code == vbKeySpace)
      ViewEvents::KeyPress(form, key_code);
  }
  if (HasNative(form)) ViewEvents::KeyUp(form, key_code);
}

void HeadlessView::Activate(Form& form) {
  RequireOnScreen(form);
  ViewEvents::Activated(form);
}

void HeadlessView::PressNonCharacterKey(Form& form) { RequireOnScreen(form); }

void HeadlessView::Type(TextBox& box, const std::u16string& text) {
  RequireOnScreen(box);
  // One character at a time, as a keyboard delivers them.
  std::u16string current = box.Text();
  for (char16_t c : text) {
    current.push_back(c);
    ViewEvents::TextEdited(box, current);
    if (ProgramEnded() || !box.Parent().IsLoaded()) return;
  }
}

void HeadlessView::ReplaceText(TextBox& box, const std::u16string& text) {
  RequireOnScreen(box);
  ViewEvents::TextEdited(box, text);
}

void HeadlessView::Select(OptionButton& option) {
  RequireOnScreen(option);
  ViewEvents::OptionSelected(option);
}

void HeadlessView::RequestClose(Form& form) {
  RequireOnScreen(form);
  ViewEvents::CloseRequest(form);
}

void HeadlessView::Post(std::function<void()> input) { pending_.push_back(std::move(input)); }
// Input queued for a window that has gone meanwhile is dropped, as a real
// message queue drops the messages of a destroyed window.
void HeadlessView::PostClick(Control& control) {
  Post([this, &control] {
    if (HasNative(control)) Click(control);
  });
}
void HeadlessView::PostKey(Form& form, char16_t character) {
  Post([this, &form, character] {
    if (HasNative(form)) PressKey(form, character);
  });
}
void HeadlessView::PostClose(Form& form) {
  Post([this, &form] {
    if (HasNative(form)) RequestClose(form);
  });
}

void HeadlessView::ProcessPendingEvents() {
  ++do_events_calls_;
  // What was pending when the call began; input posted meanwhile waits for the next call.
  size_t count = pending_.size();
  while (count-- > 0 && !pending_.empty()) {
    auto input = std::move(pending_.front());
    pending_.pop_front();
    input();
  }
}

void HeadlessView::RunEventLoop() {
  running_ = true;
  exit_requested_ = false;
  // Nothing can happen without input: the loop ends when the queue runs dry.
  while (!exit_requested_ && !pending_.empty()) {
    auto input = std::move(pending_.front());
    pending_.pop_front();
    input();
  }
  running_ = false;
}

}  // namespace forms::headless
