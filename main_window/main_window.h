#pragma once
// The main window's module-level state and its set-up: the reference to
// frmMain, the four layout metrics, CreateMainWindow and the welcome step.
#include <memory>

#include "main_window/frm_main.h"
#include "platform/runtime/integer.h"

namespace modMain {

// Set by CreateMainWindow, cleared by EndWizard.
extern std::shared_ptr<dolmet::frmMain> frmMain;

// The content area of frmMain in twips, computed once by CreateMainWindow.
extern rt::Integer intContentHeight;
extern rt::Integer intContentWidth;
extern rt::Integer intContentTop;
extern rt::Integer intLeftMargin;

void CreateMainWindow();
void ShowWelcomeStep();

}  // namespace modMain
