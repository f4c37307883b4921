#include "main_window/end_wizard.h"

#include "main_window/current_step.h"
#include "main_window/main_window.h"
#include "document/word_instance.h"
#include "platform/runtime/runtime_error.h"

namespace modMain {

namespace {

// One statement under error suppression: a failing statement is abandoned and
// the next one runs. Only run-time errors are suppressed; the toolkit's signal
// that the program has ended passes through.
template <class Statement>
void ResumeNext(Statement statement) {
  try {
    statement();
  } catch (const rt::RuntimeError&) {
  }
}

}  // namespace

void EndWizard() {
  if (intStep >= content::kFinalStep) {
    ResumeNext(ShowWord);
  } else {
    // Separate statements, so that Word is told to quit even when marking the
    // working document as saved failed.
    ResumeNext(MarkWorkingDocumentSaved);
    ResumeNext(QuitWord);
  }
  // Inside frmMain's own Unload event this request does nothing: the window is
  // already being unloaded and asks no second question.
  ResumeNext([] { forms::Unload(frmMain); });
  frmMain = nullptr;
}

}  // namespace modMain
