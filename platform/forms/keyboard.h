#pragma once
// The toolkit's keyboard rules, used by ViewEvents: the tab order with one
// stop per option group, the arrow keys inside a group, and the buttons that
// Enter, Esc and Space press. Toolkit-internal; views report keys through
// ViewEvents::KeyDown.
#include <cstdint>

namespace forms {

class Control;
class CommandButton;
class Form;
class OptionButton;

namespace keyboard {

// Where Tab (forward) or Shift+Tab goes from `from` (nullptr: the form itself
// has the focus). Option buttons that share a container are one stop, entered
// at the selected one, or the first when none is. Returns `from` when there is
// no other stop, nullptr when there is none at all.
Control* NextTabStop(const Form& form, Control* from, bool forward);
// The option an arrow key moves to from `from`, within its group, wrapping
// around (nullptr when the group has no other option that can have the focus).
OptionButton* NextInGroup(OptionButton& from, bool forward);
// The form's Default / Cancel button when it can be pressed now, else nullptr.
CommandButton* DefaultButton(const Form& form);
CommandButton* CancelButton(const Form& form);

}  // namespace keyboard
}  // namespace forms
