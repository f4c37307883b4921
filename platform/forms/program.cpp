#include "platform/forms/program.h"

#include <new>

#include "platform/forms/constants.h"
#include "platform/forms/error_texts.h"
#include "platform/forms/form.h"
#include "platform/forms/internal.h"
#include "platform/forms/screen.h"
#include "platform/forms/view.h"
#include "platform/runtime/utf16.h"

namespace forms {

namespace {
bool ended = false;
int exit_status = 0;

void ThrowIfEnded() {
  if (ended) throw ProgramEndedSignal();
}

std::u16string Hex(uint32_t value) {
  static const char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}
}  // namespace

int16_t MsgBox(const std::u16string& prompt, int16_t buttons, const std::optional<std::u16string>& title) {
  const int16_t answer = CurrentView().ShowMessageBox(prompt, buttons, title.value_or(App.Title()));
  // A handler that ran while the box was open may have ended the program.
  ThrowIfEnded();
  return answer;
}

int16_t DoEvents() {
  CurrentView().ProcessPendingEvents();
  ThrowIfEnded();
  if (FormRegistry::Instance().Depth() == 0) FormRegistry::Instance().ReleaseGraveyard();
  return FormRegistry::Instance().LoadedCount();
}

int16_t LoadedFormCount() { return FormRegistry::Instance().LoadedCount(); }

void RunEventLoop() {
  if (!ended && FormRegistry::Instance().LoadedCount() > 0) CurrentView().RunEventLoop();
  if (FormRegistry::Instance().Depth() == 0) FormRegistry::Instance().ReleaseGraveyard();
}

std::u16string RuntimeErrorMessage(const rt::RuntimeError& error) {
  std::u16string number = rt::DecimalString(error.Number());
  // Automation errors (negative HRESULTs) also show their hexadecimal form.
  if (error.Number() < 0) number += u" (" + Hex(static_cast<uint32_t>(error.Number())) + u")";
  return u"Ошибка выполнения '" + number + u"':\n\n" + DescriptionForTheUser(error);
}

void ShowRuntimeError(const rt::RuntimeError& error) {
  // A stop icon, as on every message that ends the program; the toolkit's
  // documentation does not show which icon its run-time error message carries.
  CurrentView().ShowMessageBox(RuntimeErrorMessage(error), vbOKOnly | vbCritical, App.Title());
}

namespace detail {
namespace {
bool reporting = false;
}

void ReportUncaught(const rt::RuntimeError& error) {
  if (ended || reporting) return;
  reporting = true;
  try {
    ShowRuntimeError(error);
  } catch (...) {
    // The message itself failed (memory is that short): the program still ends as it would.
  }
  reporting = false;
  EndProgram(1);
}

bool AcceptsEvents() { return !ended && !reporting; }
}  // namespace detail

namespace detail {
rt::RuntimeError InternalError() { return rt::RuntimeError(51, u"Internal error"); }

void ReportUncaughtException() {
  try {
    throw;
  } catch (const rt::RuntimeError& error) {
    ReportUncaught(error);
  } catch (const ProgramEndedSignal&) {
  } catch (const std::bad_alloc&) {
    ReportUncaught(rt::RuntimeError(7, u"Out of memory"));
  } catch (...) {
    ReportUncaught(InternalError());
  }
}
}  // namespace detail

int RunProgram(const std::function<void()>& main) {
  ResetProgram();
  try {
    main();
  } catch (...) {
    detail::ReportUncaughtException();
  }
  RunEventLoop();
  return exit_status;
}

void EndProgram(int status) {
  if (ended) return;
  ended = true;
  exit_status = status;
  for (Form* form : FormRegistry::Instance().LoadedForms()) UnloadSilently(*form);
  if (HasView()) CurrentView().ExitEventLoop();
}

bool ProgramEnded() { return ended; }
int ExitStatus() { return exit_status; }

void ResetProgram() {
  ended = false;
  exit_status = 0;
}

}  // namespace forms
