#pragma once
// The one Word instance of a run and the working document in it. Every call
// starts from objWord and reaches Documents, ActiveDocument or Selection afresh.
#include <string>

#include "platform/automation/object.h"

namespace modMain {

// The application object of the Word instance; set once by StartWord and held
// until the program ends.
extern automation::ObjectPtr objWord;

// Starts Word and builds the working document from the template. When that
// fails, tells the user why and ends the program (see start_word.cpp).
void StartWord();
void HideWord();
void ShowWord();
void GoToDocumentStart();
void DiscardAndQuitWord();
// The two statements of DiscardAndQuitWord, for EndWizard, which must try the
// quit even when marking the document as saved failed.
void MarkWorkingDocumentSaved();
void QuitWord();

// The program's own template: the program's folder exactly as given, then the
// literal "/templates/template1.doc"; no separator is added, removed or
// converted. A department's own template comes first (template_location.h).
std::u16string TemplatePath(const std::u16string& program_folder);

}  // namespace modMain
