#include "tests/document/word_calls.h"

#include "platform/automation/variant.h"
#include "platform/runtime/utf16.h"

namespace dolmet::testing {

std::string Quoted(const std::u16string& text) {
  return rt::ToUtf8(automation::DescribeValue(automation::Variant::String(text))).substr(std::string("String ").size());
}

Lines ReplaceLines(const std::u16string& placeholder, const std::u16string& replacement) {
  return {
      "Get objWord.Selection -> Object",
      "Get objWord.Selection.Find -> Object",
      "Call objWord.Selection.Find.ClearFormatting()",
      "Get objWord.Selection -> Object",
      "Get objWord.Selection.Find -> Object",
      "Get objWord.Selection.Find.Replacement -> Object",
      "Call objWord.Selection.Find.Replacement.ClearFormatting()",
      "Get objWord.Selection -> Object",
      "Get objWord.Selection.Find -> Object",
      "Let objWord.Selection.Find.Text = String " + Quoted(placeholder),
      "Get objWord.Selection.Find.Replacement -> Object",
      "Let objWord.Selection.Find.Replacement.Text = String " + Quoted(replacement),
      "Let objWord.Selection.Find.Forward = Boolean True",
      "Let objWord.Selection.Find.Wrap = Long 1",
      "Let objWord.Selection.Find.Format = Boolean False",
      "Let objWord.Selection.Find.MatchCase = Boolean False",
      "Let objWord.Selection.Find.MatchWholeWord = Boolean True",
      "Let objWord.Selection.Find.MatchWildcards = Boolean False",
      "Let objWord.Selection.Find.MatchSoundsLike = Boolean False",
      "Let objWord.Selection.Find.MatchAllWordForms = Boolean False",
      "Get objWord.Selection -> Object",
      "Get objWord.Selection.Find -> Object",
      "Call objWord.Selection.Find.Execute()",
      "Get objWord.Selection -> Object",
      "Get objWord.Selection.Find -> Object",
      "Get objWord.Selection.Find.Forward -> Boolean True",
      "Call objWord.Selection.Collapse(Direction:=Long 1)",
      "Get objWord.Selection.Find -> Object",
      "Call objWord.Selection.Find.Execute(Replace:=Long 1)",
      "Get objWord.Selection.Find -> Object",
      "Get objWord.Selection.Find.Forward -> Boolean True",
      "Call objWord.Selection.Collapse(Direction:=Long 0)",
      "Get objWord.Selection.Find -> Object",
      "Call objWord.Selection.Find.Execute()",
  };
}

Lines StartWordLines(const std::u16string& program_folder) {
  return {
      "Let objWord.DisplayAlerts = Long 0",
      "Get objWord.Documents -> Object",
      "Call objWord.Documents.Open(String " + Quoted(program_folder + u"/templates/template1.doc") + ")",
      "Get objWord.Selection -> Object",
      "Call objWord.Selection.WholeStory()",
      "Get objWord.Selection -> Object",
      "Call objWord.Selection.Copy()",
      "Get objWord.ActiveDocument -> Object",
      "Call objWord.ActiveDocument.Close()",
      "Get objWord.Documents -> Object",
      "Call objWord.Documents.Add(DocumentType:=Long 0)",
      "Get objWord.Selection -> Object",
      "Call objWord.Selection.PasteAndFormat(Long 0)",
      "Get objWord.Selection -> Object",
      "Call objWord.Selection.HomeKey(Unit:=Long 6)",
  };
}

Lines HideWordLines() { return {"Let objWord.Visible = Boolean False"}; }
Lines ShowWordLines() { return {"Let objWord.Visible = Boolean True"}; }
Lines GoToDocumentStartLines() {
  return {"Get objWord.Selection -> Object", "Call objWord.Selection.HomeKey(Unit:=Long 6)"};
}
Lines DiscardAndQuitWordLines() {
  return {"Get objWord.ActiveDocument -> Object", "Let objWord.ActiveDocument.Saved = Boolean True",
          "Call objWord.Quit()"};
}

FakeWord::FakeWord()
    : application(std::make_shared<automation::FakeObject>(u"Application")),
      documents(application->Child(u"Documents", u"Documents")),
      active_document(application->Child(u"ActiveDocument", u"Document")),
      selection(application->Child(u"Selection", u"Selection")),
      find(selection->Child(u"Find", u"Find")),
      replacement(find->Child(u"Replacement", u"Replacement")) {}

automation::ObjectPtr FakeWord::Recorded() { return automation::Record(application, u"objWord", log); }

}  // namespace dolmet::testing
