#include "wizard/choice_step.h"

#include "main_window/main_window.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "document/replace_placeholder.h"
#include "wizard/next_step.h"
#include "wizard/step_header.h"

namespace modMain {

rt::Integer OptionCount(rt::Integer step) {
  return rt::CIntFromLong(static_cast<rt::Long>(content::StepContentOf(step).Phrases.size()));
}

void UnloadOptions(rt::Integer step) {
  const rt::Integer count = OptionCount(step);
  for (rt::Integer i = 1; i <= count; i = rt::AddInt(i, 1)) frmMain->optIntroduction.Unload(i);
}

namespace {

// What the previous step left on the window: step 2's ten rows, or the
// options of the previous choice step.
void UnloadPreviousStep(rt::Integer step) {
  if (step == content::kFirstChoiceStep) {
    const rt::Integer rows = static_cast<rt::Integer>(content::kTitlePageRows);
    for (rt::Integer i = 1; i <= rows; i = rt::AddInt(i, 1)) {
      frmMain->lblKey.Unload(i);
      frmMain->txtValue.Unload(i);
    }
    return;
  }
  UnloadOptions(rt::SubInt(step, 1));
}

}  // namespace

void ShowChoiceStep(rt::Integer step) {
  intStep = step;
  UnloadPreviousStep(step);
  const content::StepContent& record = content::StepContentOf(step);
  SetStepHeader(record.StepName, record.StepDescription);

  forms::Frame& frame = frmMain->fraIntroduction;
  frame.SetTop(intContentTop + frmMain->lblStepDescription.Height() + 100);
  frame.SetLeft(intLeftMargin);
  // The bottom edge stays 100 twips above the Next button; the top follows the
  // description, as read back from the frame.
  frame.SetHeight(static_cast<float>(rt::AddInt(intContentHeight, intContentTop)) - frame.Top());
  frame.SetWidth(intContentWidth);
  frame.SetCaption(record.FrameCaption);
  frame.SetVisible(true);

  const rt::Integer count = OptionCount(step);
  for (rt::Integer i = 1; i <= count; i = rt::AddInt(i, 1)) {
    frmMain->optIntroduction.Load(i);
    forms::OptionButton& option = frmMain->optIntroduction(i);
    option.SetLeft(rt::AddInt(intLeftMargin, 100));
    option.SetTop((frmMain->optIntroduction(0).Height() + 100) * static_cast<float>(rt::SubInt(i, 1)) + 300);
    option.SetWidth(rt::SubInt(intContentWidth, 300));
    option.SetCaption(record.Phrases[static_cast<size_t>(i - 1)]);
    option.SetVisible(true);
  }
}

void CollectChoiceStep(rt::Integer step) {
  const content::Placeholder& placeholder = content::StepContentOf(step).Placeholder;
  std::u16string text;
  const rt::Integer count = OptionCount(step);
  for (rt::Integer i = 1; i <= count; i = rt::AddInt(i, 1)) {
    forms::OptionButton& option = frmMain->optIntroduction(i);
    if (!option.Value()) continue;
    if (placeholder.Form == content::ReplacementForm::kHeading) {
      text = option.Caption();
    } else {
      text += option.Caption() + u"\r";
    }
  }
  ReplacePlaceholder(placeholder.Text, text);
}

}  // namespace modMain
