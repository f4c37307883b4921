#pragma once
// The toolkit's modal message box as a Qt dialog with Russian button texts.
#include <cstdint>
#include <string>

class QMessageBox;

namespace forms::qt {

// Builds the dialog for a MsgBox style; the result's answers are stored in
// each button's "answer" property.
QMessageBox* BuildMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title);
// Shows it modally and returns vbOK, vbYes, vbNo ...
int16_t RunMessageBox(QMessageBox& box);

}  // namespace forms::qt
