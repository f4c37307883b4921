#pragma once
// The engine driven exactly as the program drives it: late-bound calls through
// CreateObject("Word.Application"), with the program's own ReplacePlaceholder.
#include <filesystem>
#include <string>

#include "platform/automation/object.h"

namespace bench {

void RegisterEngine();
// StartWord's sequence on `template_file`: Open, WholeStory, Copy, Close, Add, PasteAndFormat, HomeKey,
// within a private clipboard, as the program's entry point runs it.
automation::ObjectPtr StartWorkingDocument(const std::filesystem::path& template_file);
// Open alone, for the peer comparison: the template becomes the active document.
automation::ObjectPtr OpenDocument(const std::filesystem::path& file);
// The 25 replacements of a whole run, with typical answers, in the active document.
void ReplaceAllPlaceholders(const automation::ObjectPtr& word);
// SaveAs2 of the active document to `file`, as the document window's Save As makes it.
void SaveAs2(const automation::ObjectPtr& word, const std::filesystem::path& file);
// SaveAs2 to memory: the bytes a save would write.
std::string SaveToMemory(const automation::ObjectPtr& word);
void Quit(const automation::ObjectPtr& word);
// What python-docx's load + save does, with the engine's own libraries and nothing more:
// read the package, parse the main part, serialize it back and write the package. No story
// and no find: the floor under the engine's side of the peer comparison.
std::string PackageRoundTrip(const std::filesystem::path& file);

}  // namespace bench
