#pragma once
// How a view reports user input to the model. Each call keeps the form alive
// until the event has been handled, and catches a run-time error that an event
// handler lets escape: the toolkit's standard error message is shown and the
// program ends (see program.h). Events for a program that has ended, or for a
// form that is not loaded, are ignored.
#include <cstdint>
#include <string>

namespace forms {

class Form;
class Control;
class TextBox;
class OptionButton;

class ViewEvents {
 public:
  // A click on a command button, on a frame's own area, on a label or an image.
  // A control that can have the focus takes it first.
  static void Click(Control& control);
  // The second press of a double click (the desktop's double-click interval
  // and distance decide, the view reports it instead of a second Click): the
  // control keeps the focus and nothing else happens. A command button's
  // double click is one click, so that a quick second click on a wizard's
  // button does not skip the page it has just opened.
  static void DoubleClick(Control& control);
  // A key went down: vbKeyTab, vbKeyReturn, vbKeyEscape, vbKeySpace or an
  // arrow key, with vbShiftMask in shift for Shift; `repeat` when it is the
  // keyboard's auto-repeat of a key held down. The toolkit's own rules:
  //  - Tab and Shift+Tab move the focus through the tab order; option buttons
  //    that share a container are one stop, entered at the selected option
  //    (the first when none is);
  //  - the arrow keys move the focus within an option group and select the
  //    option they reach (raising its Click); elsewhere they are the text
  //    box's own, and do nothing on buttons;
  //  - Enter clicks the focused command button, or else the form's Default
  //    button, as it goes down; Esc clicks its Cancel button; neither raises
  //    KeyPress then;
  //  - Space, after Form_KeyPress has seen it, presses the focused command
  //    button or option: it is clicked (selected) when Space comes up (KeyUp);
  //  - a repeated Enter, Esc or Space clicks nothing: holding a key down
  //    presses a button once.
  // Returns true when the toolkit used the key: the native control must not
  // get it. Otherwise Enter, Esc and Space go on to KeyPress as character keys.
  static bool KeyDown(Form& form, int16_t key_code, int16_t shift, bool repeat = false);
  // A key came up (never an auto-repeat's): Space clicks the button or selects
  // the option it went down on, if that still has the focus. Returns true when
  // the toolkit used the key.
  static bool KeyUp(Form& form, int16_t key_code);
  // The window became the active one: a form whose controls have no focus
  // gives it to its first tab stop.
  static void Activated(Form& form);
  // The user put the focus on a control with the mouse.
  static void FocusTaken(Control& control);
  // A character key (see AnsiKeyCode); only KeyPreview forms get Form_KeyPress.
  // Returns the KeyAscii the form's handler left: 0 means the key is swallowed.
  static int16_t KeyPress(Form& form, int16_t key_ascii);
  // The user edited the text of a text box.
  static void TextEdited(TextBox& box, const std::u16string& text);
  // The user selected an option button.
  static void OptionSelected(OptionButton& option);
  // The close box, the window menu or the system's close key: Unload with
  // UnloadMode vbFormControlMenu; Cancel keeps the window.
  static void CloseRequest(Form& form);
  // The user or the window manager moved a window or resized its client
  // area: the model takes what the view now holds (no event is raised).
  static void WindowMoved(Form& form, float left, float top);
  static void WindowResized(Form& form, float client_width, float client_height);
};

// The KeyAscii of a typed character: ASCII as is, Cyrillic letters as their
// Windows-1251 codes, anything else that the code page lacks as '?' (63).
int16_t AnsiKeyCode(char16_t character);
// The other way round, for a KeyAscii that a handler changed.
char16_t CharacterOfAnsiKeyCode(int16_t key_ascii);

}  // namespace forms
