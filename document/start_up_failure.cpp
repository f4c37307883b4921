#include "document/start_up_failure.h"

#include "document/word_instance.h"
#include "platform/forms/constants.h"
#include "platform/forms/program.h"
#include "platform/runtime/utf16.h"

namespace modMain {

namespace {

// Word's own texts for the failures a user is most likely to meet are in
// English; these are said in the user's language as well.
std::u16string KnownReason(int32_t number) {
  switch (number) {
    case 429: return u"Word не установлен или не зарегистрирован";
    case 5174: return u"файл не найден";
    default: return u"";
  }
}

}  // namespace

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
  const std::u16string detail = u"ошибка " + rt::DecimalString(error.Number()) + u": " + error.Description();
  // Said once only: Word's description may carry the same words already.
  std::u16string known = KnownReason(error.Number());
  if (!known.empty() && error.Description().find(known) != std::u16string::npos) known.clear();
  return what + u"\n\nПричина: " + (known.empty() ? detail : known + u" (" + detail + u")") +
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
