#include "platform/forms/view_events.h"

#include <memory>

#include "platform/forms/command_button.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/internal.h"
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
  std::shared_ptr<Form> keepAlive = form.weak_from_this().lock();
  DispatchScope scope;
  try {
    handler();
  } catch (const rt::RuntimeError& error) {
    detail::ReportUncaught(error);
  } catch (const ProgramEndedSignal&) {
  } catch (...) {
    detail::ReportUncaught(detail::InternalError());
  }
}

template <class C>
void Raise(Control& control) {
  auto& typed = static_cast<C&>(control);
  if (typed.Click) typed.Click();
}
}  // namespace

void ViewEvents::Click(Control& control) {
  Dispatch(control.Parent(), [&] {
    if (!control.Enabled()) return;
    switch (control.Kind()) {
      case ControlKind::CommandButton: Raise<CommandButton>(control); break;
      case ControlKind::Frame: Raise<Frame>(control); break;
      case ControlKind::Label: Raise<Label>(control); break;
      case ControlKind::Image: Raise<Image>(control); break;
      case ControlKind::OptionButton: static_cast<OptionButton&>(control).SetValue(true); break;
      case ControlKind::TextBox: break;
    }
  });
}

int16_t ViewEvents::KeyPress(Form& form, int16_t keyAscii) {
  int16_t key = keyAscii;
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
    if (option.Enabled()) option.SetValue(true);
  });
}

void ViewEvents::CloseRequest(Form& form) {
  Dispatch(form, [&] { form.DoUnload(vbFormControlMenu); });
}

void ViewEvents::WindowMoved(Form& form, float left, float top) {
  if (!form.IsLoaded()) return;
  form.props_.left = left;
  form.props_.top = top;
}

void ViewEvents::WindowResized(Form& form, float clientWidth, float clientHeight) {
  if (!form.IsLoaded()) return;
  form.props_.clientWidth = clientWidth;
  form.props_.clientHeight = clientHeight;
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
