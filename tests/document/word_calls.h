#pragma once
// What the program's Word procedures must say to Word, line by line, in the
// recording wrapper's notation; shared by the document, wizard and app tests.
// A fake Word stands behind the wrapper (FakeWord), so every member exists.
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/automation/fake_object.h"
#include "tests/platform/automation/recorder.h"

namespace dolmet::testing {

using Lines = std::vector<std::string>;

inline void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// A string as the wrapper writes it: "text" with control characters as & Chr(n) &.
std::string Quoted(const std::u16string& text);

// The whole sequence of one ReplacePlaceholder call whose Replacement.Text is
// `replacement` (already in the form Word is given it).
Lines ReplaceLines(const std::u16string& placeholder, const std::u16string& replacement);

// The sequence of StartWord for a program folder.
Lines StartWordLines(const std::u16string& program_folder);

Lines HideWordLines();
Lines ShowWordLines();
Lines GoToDocumentStartLines();
Lines DiscardAndQuitWordLines();

// A fake Word.Application with the objects the program reaches:
// Documents, ActiveDocument, Selection, Selection.Find, Selection.Find.Replacement.
struct FakeWord {
  FakeWord();
  std::shared_ptr<automation::FakeObject> application;
  std::shared_ptr<automation::FakeObject> documents;
  std::shared_ptr<automation::FakeObject> active_document;
  std::shared_ptr<automation::FakeObject> selection;
  std::shared_ptr<automation::FakeObject> find;
  std::shared_ptr<automation::FakeObject> replacement;
  automation::CallLog log;
  // The application object behind the recording wrapper, named objWord.
  automation::ObjectPtr Recorded();
};

}  // namespace dolmet::testing
