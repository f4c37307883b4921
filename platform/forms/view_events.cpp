#include "platform/forms/view_events.h"

#include <memory>

#include "platform/forms/command_button.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/internal.h"
#include "platform/forms/keyboard.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/program.h"
#include "platform/forms/text_box.h"

namespace forms {

namespace {
// Runs one event of a form: the form stays alive until the handler returns,
// and nothing escapes into the view.
template <class Handler>
void Dispatch(Form& form, Handler handler) {
  if (!detail::AcceptsEvents() || !form.IsLoaded()) return;
  std::shared_ptr<Form> keep_alive = form.weak_from_this().lock();
  DispatchScope scope;
  try {
    handler();
  } catch (...) {
    detail::ReportUncaughtException();
  }
}

template <class C>
void Raise(Control& control) {
  auto& typed = static_cast<C&>(control);
  if (typed.Click) typed.Click();
}
}  // namespace

namespace {
// A click or a key that presses a control also gives it the focus, as a
// window takes the focus when the mouse goes down on it.
void TakeFocus(Control& control) {
  if (control.CanHaveFocus() && control.Parent().Visible()) control.SetFocus();
}
}  // namespace

void ViewEvents::Click(Control& control) {
  Dispatch(control.Parent(), [&] {
    if (!control.Enabled()) return;
    TakeFocus(control);
    switch (control.Kind()) {
      case ControlKind::kCommandButton: Raise<CommandButton>(control); break;
      case ControlKind::kFrame: Raise<Frame>(control); break;
      case ControlKind::kLabel: Raise<Label>(control); break;
      case ControlKind::kImage: Raise<Image>(control); break;
      case ControlKind::kOptionButton: static_cast<OptionButton&>(control).SetValue(true); break;
      case ControlKind::kTextBox: break;
    }
  });
}

void ViewEvents::DoubleClick(Control& control) {
  Dispatch(control.Parent(), [&] {
    if (control.Enabled()) TakeFocus(control);
  });
}

int16_t ViewEvents::KeyPress(Form& form, int16_t key_ascii) {
  int16_t key = key_ascii;
  Dispatch(form, [&] {
    if (form.KeyPreview()) form.Form_KeyPress(key);
  });
  return key;
}

void ViewEvents::TextEdited(TextBox& box, const std::u16string& text) {
  Dispatch(box.Parent(), [&] {
    if (box.props_.text == text) return;
    // The native already shows the text: change the model without echoing it back.
    box.props_.text = text;
    if (box.Change) box.Change();
  });
}

void ViewEvents::OptionSelected(OptionButton& option) {
  Dispatch(option.Parent(), [&] {
    if (!option.Enabled()) return;
    TakeFocus(option);
    option.SetValue(true);
  });
}

void ViewEvents::FocusTaken(Control& control) {
  Dispatch(control.Parent(), [&] { TakeFocus(control); });
}

void ViewEvents::Activated(Form& form) {
  Dispatch(form, [&] {
    if (form.ActiveControl() != nullptr) return;
    if (Control* first = keyboard::NextTabStop(form, nullptr, true)) form.FocusOn(first);
  });
}

bool ViewEvents::KeyDown(Form& form, int16_t key_code, int16_t shift, bool repeat) {
  bool used = false;
  Dispatch(form, [&] {
    Control* active = form.ActiveControl();
    const ControlKind kind = active != nullptr ? active->Kind() : ControlKind::kLabel;
    const auto press = [](CommandButton& button) {
      TakeFocus(button);
      Raise<CommandButton>(button);
    };
    switch (key_code) {
      case vbKeyTab: {
        used = true;
        Control* next = keyboard::NextTabStop(form, active, (shift & vbShiftMask) == 0);
        if (next != nullptr && next != active) form.FocusOn(next);
        return;
      }
      case vbKeyLeft:
      case vbKeyUp:
      case vbKeyRight:
      case vbKeyDown: {
        if (active != nullptr && kind == ControlKind::kTextBox) return;
        used = true;
        if (kind != ControlKind::kOptionButton) return;
        OptionButton* next =
            keyboard::NextInGroup(static_cast<OptionButton&>(*active), key_code == vbKeyRight || key_code == vbKeyDown);
        if (next == nullptr) return;
        form.FocusOn(next);
        next->SetValue(true);
        return;
      }
      case vbKeyReturn:
        if (active != nullptr && kind == ControlKind::kCommandButton) {
          used = true;
          if (!repeat) press(static_cast<CommandButton&>(*active));
        } else if (CommandButton* button = keyboard::DefaultButton(form)) {
          // Whether Form_KeyPress still sees the 13 is not documented; it does not here.
          used = true;
          if (!repeat) Raise<CommandButton>(*button);
        }
        return;
      case vbKeyEscape:
        if (CommandButton* button = keyboard::CancelButton(form)) {
          used = true;
          if (!repeat) Raise<CommandButton>(*button);
        }
        return;
      case vbKeySpace: {
        if (active == nullptr || (kind != ControlKind::kCommandButton && kind != ControlKind::kOptionButton)) return;
        used = true;
        if (repeat) return;
        int16_t key = 32;
        if (form.KeyPreview()) form.Form_KeyPress(key);
        // The preview may have swallowed the key, or taken the control away.
        if (key == 0 || !form.IsLoaded() || form.ActiveControl() != active) return;
        form.space_down_on_ = active;
        return;
      }
      default: return;
    }
  });
  return used;
}

bool ViewEvents::KeyUp(Form& form, int16_t key_code) {
  if (key_code != vbKeySpace) return false;
  bool used = false;
  Dispatch(form, [&] {
    Control* pressed = form.space_down_on_;
    form.space_down_on_ = nullptr;
    if (pressed == nullptr || form.ActiveControl() != pressed || !pressed->CanHaveFocus()) return;
    used = true;
    if (pressed->Kind() == ControlKind::kCommandButton) {
      Raise<CommandButton>(static_cast<CommandButton&>(*pressed));
    } else {
      static_cast<OptionButton&>(*pressed).SetValue(true);
    }
  });
  return used;
}

void ViewEvents::CloseRequest(Form& form) {
  Dispatch(form, [&] { form.DoUnload(vbFormControlMenu); });
}

void ViewEvents::WindowMoved(Form& form, float left, float top) {
  if (!form.IsLoaded()) return;
  form.props_.left = left;
  form.props_.top = top;
}

void ViewEvents::WindowResized(Form& form, float client_width, float client_height) {
  if (!form.IsLoaded()) return;
  form.props_.client_width = client_width;
  form.props_.client_height = client_height;
}

namespace {
struct Pair {
  char16_t unicode;
  int16_t ansi;
};
// The rest of Windows-1251 that a Russian keyboard can type.
constexpr Pair kOthers[] = {
    {0x0401, 0xA8}, {0x0451, 0xB8}, {0x2116, 0xB9}, {0x00A0, 0xA0}, {0x00A7, 0xA7}, {0x00A9, 0xA9},
    {0x00AB, 0xAB}, {0x00BB, 0xBB}, {0x00B0, 0xB0}, {0x00B1, 0xB1}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2026, 0x85}, {0x20AC, 0x88},
};
}  // namespace

int16_t AnsiKeyCode(char16_t c) {
  if (c < 0x80) return static_cast<int16_t>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int16_t>(c - 0x0410 + 0xC0);
  for (const Pair& p : kOthers)
    if (p.unicode == c) return p.ansi;
  return u'?';
}

char16_t CharacterOfAnsiKeyCode(int16_t code) {
  if (code >= 0 && code < 0x80) return static_cast<char16_t>(code);
  if (code >= 0xC0 && code <= 0xFF) return static_cast<char16_t>(code - 0xC0 + 0x0410);
  for (const Pair& p : kOthers)
    if (p.ansi == code) return p.unicode;
  return u'?';
}

}  // namespace forms
