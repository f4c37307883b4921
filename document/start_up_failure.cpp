#include "document/start_up_failure.h"

#include "document/word_instance.h"
#include "platform/forms/constants.h"
#include "platform/forms/program.h"
#include "platform/runtime/utf16.h"

namespace modMain {

std::u16string StartUpFailureMessage(StartUpStage stage, const std::u16string& template_path,
                                     const rt::RuntimeError& error) {
  std::u16string what;
  switch (stage) {
    case StartUpStage::StartingWord:
      what = u"Не удалось запустить Word, поэтому рабочий документ по шаблону\n" + template_path + u"\nне создан.";
      break;
    case StartUpStage::OpeningTemplate:
      what = u"Не удалось открыть шаблон\n" + template_path;
      break;
    case StartUpStage::BuildingDocument:
      what = u"Не удалось создать рабочий документ по шаблону\n" + template_path;
      break;
  }
  return what + u"\n\nПричина: ошибка " + rt::DecimalString(error.Number()) + u": " + error.Description() +
         u"\n\nРабота программы будет завершена.";
}

void AbandonStartUp(StartUpStage stage, const std::u16string& template_path, const rt::RuntimeError& error) {
  forms::MsgBox(StartUpFailureMessage(stage, template_path, error), forms::vbCritical);
  if (objWord) {
    // Whatever document is open is thrown away unsaved, each statement tried on
    // its own: the template was only read, and a half-built working document
    // must not make Word ask.
    try {
      MarkWorkingDocumentSaved();
    } catch (const rt::RuntimeError&) {
    }
    try {
      QuitWord();
    } catch (const rt::RuntimeError&) {
    }
    objWord = nullptr;
  }
  forms::EndProgram(1);
  // Main must not go on to build the wizard.
  throw forms::ProgramEndedSignal();
}

}  // namespace modMain
