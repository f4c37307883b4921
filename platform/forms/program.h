#pragma once
// Message boxes, DoEvents, the event loop and the end of the program.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace forms {

// Modal message box; the title defaults to App.Title. Returns vbOK, vbYes, vbNo ...
int16_t MsgBox(const std::u16string& prompt, int16_t buttons = 0,
               const std::optional<std::u16string>& title = std::nullopt);

// Processes the pending window messages once; returns the number of loaded forms.
int16_t DoEvents();

// The number of loaded forms (the Forms collection's Count), without
// processing anything.
int16_t LoadedFormCount();

// Runs the event loop until no form is loaded (or the program has ended).
void RunEventLoop();

// The text of the standard run-time error message:
// "Ошибка выполнения 'N':", an empty line, then the description in Russian
// (DescriptionForTheUser in error_texts.h).
std::u16string RuntimeErrorMessage(const rt::RuntimeError& error);
// Shows it in a message box titled App.Title with an OK button.
void ShowRuntimeError(const rt::RuntimeError& error);

// The entry point's whole job after installing a view and setting App: runs
// main, then the event loop. A run-time error not caught by main or by an
// event handler shows the standard message and ends the program. Returns the
// exit status: 0 normally, 1 after an uncaught error.
int RunProgram(const std::function<void()>& main);

// Ends the program at once: every form is unloaded without events and the
// event loop stops.
void EndProgram(int status);
bool ProgramEnded();
int ExitStatus();
// Makes a fresh start possible (tests, a new RunProgram).
void ResetProgram();

// Thrown out of DoEvents and MsgBox when an event handler they ran ended the
// program, so that the code that called them stops as well. Deliberately not
// a RuntimeError, so that error suppression in the program cannot swallow it.
class ProgramEndedSignal : public std::exception {
 public:
  const char* what() const noexcept override { return "program ended"; }
};

}  // namespace forms
