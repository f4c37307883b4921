#pragma once
// Connects the engine to its document windows: from then on, making the
// application visible shows its active document in a window. The program's
// entry point calls this once, after the QApplication exists.
#include "platform/word/view/window_services.h"

namespace word::view {

// With the Qt dialogs.
void InstallDocumentWindows();
// With other dialogs (a test that drives Save As and closing).
void InstallDocumentWindows(const WindowServices& services);

}  // namespace word::view
