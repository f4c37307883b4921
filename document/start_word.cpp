// StartWord: the Word instance and the working document, made from the template.
#include "document/late_binding.h"
#include "document/start_up_failure.h"
#include "document/template_location.h"
#include "document/word_constants.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/forms/program.h"
#include "platform/forms/screen.h"

namespace modMain {

using automation::Variant;

void StartWord() {
  const std::u16string path = TemplateFile();
  StartUpStage stage = StartUpStage::kStartingWord;
  // The wizard must never run without a working document: a failure anywhere
  // in this sequence ends the program with a message that says why.
  try {
    objWord = automation::CreateObject(u"Word.Application");
    objWord->Let(u"DisplayAlerts", Variant::Long(wd::wdAlertsNone));
    stage = StartUpStage::kOpeningTemplate;
    Invoke(Member(objWord, u"Documents"), u"Open", {Variant::String(path)});
    stage = StartUpStage::kBuildingDocument;
    Invoke(Member(objWord, u"Selection"), u"WholeStory");
    Invoke(Member(objWord, u"Selection"), u"Copy");
    Invoke(Member(objWord, u"ActiveDocument"), u"Close");
    Invoke(Member(objWord, u"Documents"), u"Add", {}, {{u"DocumentType", Variant::Long(wd::wdNewBlankDocument)}});
    Invoke(Member(objWord, u"Selection"), u"PasteAndFormat", {Variant::Long(wd::wdPasteDefault)});
    GoToDocumentStart();
  } catch (const rt::RuntimeError& error) {
    AbandonStartUp(stage, path, error);
  }
}

}  // namespace modMain
