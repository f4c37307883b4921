#pragma once
// Connects the engine to its document windows: from then on, making the
// application visible shows its active document in a window. The program's
// entry point calls this once, after the QApplication exists.
namespace word::view {

void InstallDocumentWindows();

}  // namespace word::view
