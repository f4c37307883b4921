#include "wizard/final_step.h"

#include "main_window/end_wizard.h"
#include "main_window/main_window.h"
#include "content/page_texts.h"
#include "content/step_content.h"
#include "document/word_instance.h"
#include "wizard/choice_step.h"
#include "wizard/next_step.h"
#include "wizard/step_header.h"

namespace modMain {

void ShowFinalStep() {
  intStep = content::kFinalStep;
  UnloadOptions(content::kLastChoiceStep);
  SetStepHeader(content::FinalTitle(), content::FinalDescription());
  frmMain->cmdNext.SetCaption(content::FinalButtonCaption());
  frmMain->fraIntroduction.SetVisible(false);
}

void HandOverDocument() {
  GoToDocumentStart();
  ShowWord();
  // Shows Word once more (no change) and unloads the main window without a
  // question, since intStep is 18; the program then ends with Word left open.
  EndWizard();
}

}  // namespace modMain
