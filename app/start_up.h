#pragma once
// The program's start procedure and the splash window's reference.
#include <cstdint>
#include <memory>

#include "app/frm_splash.h"

namespace modMain {

// Set at the start of Main, cleared once the splash window is unloaded.
extern std::shared_ptr<dolmet::frmSplash> frmSplash;

// Splash window, Word and the working document, the main window at step 1,
// Word hidden; then returns, and the main window's events drive the program.
void Main();

// While the engine converts the template to .docx (within StartWord): the splash window, if
// still up, shows a note with a cancel button and answers the user meanwhile.
void ConversionStarted(int64_t seconds);
bool KeepConverting();  // processes window messages; false once the user has cancelled
void ConversionEnded();

}  // namespace modMain
