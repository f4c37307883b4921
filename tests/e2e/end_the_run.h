#pragma once
// Ends whatever a whole-program case left running, so that the next case starts clean:
// Word discarded and quit, the toolkit's program ended and reset, the module's
// references cleared.
#include "main_window/main_window.h"
#include "app/start_up.h"
#include "document/word_instance.h"
#include "platform/forms/program.h"
#include "platform/runtime/runtime_error.h"
#include "wizard/next_step.h"

namespace e2e {

inline void EndTheRun() {
  if (modMain::objWord) {
    try {
      modMain::DiscardAndQuitWord();
    } catch (const rt::RuntimeError&) {
      // Word may already be gone with the case that broke it.
    }
  }
  forms::EndProgram(0);
  forms::ResetProgram();
  modMain::frmMain = nullptr;
  modMain::frmSplash = nullptr;
  modMain::objWord = nullptr;
  modMain::intStep = 0;
}

}  // namespace e2e
