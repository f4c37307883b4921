#include "wizard/next_step.h"

#include "main_window/main_window.h"
#include "content/step_content.h"
#include "wizard/choice_step.h"
#include "wizard/final_step.h"
#include "wizard/title_data_step.h"

namespace modMain {

namespace {

// The hourglass covers the writing of the answer only; the next page is built
// with the default pointer.
template <class Collect>
void CollectUnderHourglass(Collect collect) {
  frmMain->SetMousePointer(forms::vbHourglass);
  collect();
  frmMain->SetMousePointer(forms::vbDefault);
}

}  // namespace

void NextStep() {
  const rt::Integer step = intStep;  // read once; the show procedures change it
  if (step == content::kWelcomeStep) {
    ShowTitleDataStep();
  } else if (step == content::kTitleDataStep) {
    CollectUnderHourglass(CollectTitleData);
    ShowChoiceStep(content::kFirstChoiceStep);
  } else if (step >= content::kFirstChoiceStep && step < content::kLastChoiceStep) {
    CollectUnderHourglass([step] { CollectChoiceStep(step); });
    ShowChoiceStep(rt::AddInt(step, 1));
  } else if (step == content::kLastChoiceStep) {
    CollectUnderHourglass([step] { CollectChoiceStep(step); });
    ShowFinalStep();
  } else if (step == content::kFinalStep) {
    HandOverDocument();
  }
}

}  // namespace modMain
