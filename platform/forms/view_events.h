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
  static void Click(Control& control);
  // A character key (see AnsiKeyCode); only KeyPreview forms get Form_KeyPress.
  // Returns the KeyAscii the form's handler left: 0 means the key is swallowed.
  static int16_t KeyPress(Form& form, int16_t keyAscii);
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
  static void WindowResized(Form& form, float clientWidth, float clientHeight);
};

// The KeyAscii of a typed character: ASCII as is, Cyrillic letters as their
// Windows-1251 codes, anything else that the code page lacks as '?' (63).
int16_t AnsiKeyCode(char16_t character);
// The other way round, for a KeyAscii that a handler changed.
char16_t CharacterOfAnsiKeyCode(int16_t keyAscii);

}  // namespace forms
