#pragma once
// The program's name in the document window's title ("Документ1 - Dolmet")
// and on its message boxes.
#include <string>

namespace word::view {

// Set by the entry point; until it is, QCoreApplication::applicationName()
// (which Qt takes from the executable's file name when nobody sets it).
void SetProgramName(std::u16string name);
std::u16string ProgramName();

// "<document name> - <program name>", or the document name alone when the
// program has no name.
std::u16string WindowTitle(const std::u16string& document_name);

}  // namespace word::view
