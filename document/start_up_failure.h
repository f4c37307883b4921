#pragma once
// What start-up does when Word or the working document cannot be had.
#include <string>

#include "platform/runtime/runtime_error.h"

namespace modMain {

enum class StartUpStage {
  StartingWord,      // Word.Application could not be created or set up
  OpeningTemplate,   // Documents.Open refused the template
  BuildingDocument,  // copying the template into the new document failed
};

// The message shown, naming the template's path and the reason.
std::u16string StartUpFailureMessage(StartUpStage stage, const std::u16string& template_path,
                                     const rt::RuntimeError& error);

// Shows the message in a box titled with the application's title, quits a Word
// that did start, and ends the program with a non-zero exit status.
[[noreturn]] void AbandonStartUp(StartUpStage stage, const std::u16string& template_path,
                                 const rt::RuntimeError& error);

}  // namespace modMain
