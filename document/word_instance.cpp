#include "document/word_instance.h"

#include "document/late_binding.h"
#include "document/word_constants.h"

namespace modMain {

using automation::Variant;

automation::ObjectPtr objWord;

std::u16string TemplatePath(const std::u16string& program_folder) {
  return program_folder + u"/templates/template1.doc";
}

void HideWord() { objWord->Let(u"Visible", Variant::Boolean(false)); }

void ShowWord() { objWord->Let(u"Visible", Variant::Boolean(true)); }

void GoToDocumentStart() {
  Invoke(Member(objWord, u"Selection"), u"HomeKey", {}, {{u"Unit", Variant::Long(wd::wdStory)}});
}

void MarkWorkingDocumentSaved() { Member(objWord, u"ActiveDocument")->Let(u"Saved", Variant::Boolean(true)); }

void QuitWord() { Invoke(objWord, u"Quit"); }

void DiscardAndQuitWord() {
  MarkWorkingDocumentSaved();
  QuitWord();
}

}  // namespace modMain
