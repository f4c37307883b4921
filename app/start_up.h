#pragma once
// The program's start procedure and the splash window's reference.
#include <memory>

#include "app/frm_splash.h"

namespace modMain {

// Set at the start of Main, cleared once the splash window is unloaded.
extern std::shared_ptr<dolmet::frmSplash> frmSplash;

// Splash window, Word and the working document, the main window at step 1,
// Word hidden; then returns, and the main window's events drive the program.
void Main();

}  // namespace modMain
