#pragma once
// The engine driven exactly as the program drives it: late-bound calls through
// CreateObject("Word.Application"), with the program's own ReplacePlaceholder.
#include <filesystem>
#include <string>

#include "platform/automation/object.h"

namespace bench {

void RegisterEngine();
// StartWord's sequence on `template_file`: Open, WholeStory, Copy, Close, Add, PasteAndFormat, HomeKey.
automation::ObjectPtr StartWorkingDocument(const std::filesystem::path& template_file);
// Open alone, for the peer comparison: the template becomes the active document.
automation::ObjectPtr OpenDocument(const std::filesystem::path& file);
// The 25 replacements of a whole run, with typical answers, in the active document.
void ReplaceAllPlaceholders(const automation::ObjectPtr& word);
// SaveAs2 to memory: the bytes a save would write.
std::string SaveToMemory(const automation::ObjectPtr& word);
void Quit(const automation::ObjectPtr& word);

}  // namespace bench
