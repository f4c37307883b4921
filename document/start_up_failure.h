#pragma once
// What start-up does when Word or the working document cannot be had.
#include <string>

#include "platform/runtime/runtime_error.h"

namespace modMain {

enum class StartUpStage {
  kStartingWord,      // Word.Application could not be created or set up
  kOpeningTemplate,   // Documents.Open refused the template
  kBuildingDocument,  // copying the template into the new document failed
};

// The message shown, in Russian: the template's path once and the reason once.
// Word's own descriptions are English and stay what automation clients see in
// Err.Description; the user reads the reason in their language instead. When
// Word refused the template, the file itself is looked at to say what it is
// (missing, a Word 97 or encrypted document, RTF, OpenDocument) and how to
// save it as .docx.
std::u16string StartUpFailureMessage(StartUpStage stage, const std::u16string& template_path,
                                     const rt::RuntimeError& error);

// Why the template at `template_path` could not be opened, and what to do
// about it (the advice may be empty): the reason of the message above, for the
// template checker, which names the path itself.
struct TemplateProblem {
  std::u16string reason;  // a sentence
  std::u16string advice;
};
TemplateProblem TemplateOpeningProblem(const std::u16string& template_path, const rt::RuntimeError& error);

// Shows the message in a box titled with the application's title, quits a Word
// that did start, and ends the program with a non-zero exit status.
[[noreturn]] void AbandonStartUp(StartUpStage stage, const std::u16string& template_path,
                                 const rt::RuntimeError& error);

}  // namespace modMain
