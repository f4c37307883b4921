#include "main_window/main_window.h"

#include "main_window/current_step.h"
#include "content/page_texts.h"

namespace modMain {

rt::Integer intStep = 0;
std::shared_ptr<dolmet::frmMain> frmMain;
rt::Integer intContentHeight = 0;
rt::Integer intContentWidth = 0;
rt::Integer intContentTop = 0;
rt::Integer intLeftMargin = 0;

// Every formula reads its sizes back from the toolkit at the moment it needs
// them: the toolkit may have snapped what was written to whole pixels.
void CreateMainWindow() {
  frmMain = forms::New<dolmet::frmMain>();
  frmMain->SetHeight(8000);
  frmMain->SetWidth(10000);

  const float H = frmMain->Height();
  const float SH = forms::Screen.Height();
  frmMain->SetTop((SH - H) / 2);  // halves and negative values pass unchanged
  const float W = frmMain->Width();
  const float SW = forms::Screen.Width();
  frmMain->SetLeft((SW - W) / 2);

  frmMain->cmdNext.SetHeight(450);
  {
    const float BH = frmMain->cmdNext.Height();
    const float CH = frmMain->ScaleHeight();
    frmMain->cmdNext.SetTop(CH - BH - 100);
  }
  {
    // The outer width, not the client width: the button sits one border width
    // right of the client area's centre.
    const float BW = frmMain->cmdNext.Width();
    const float W2 = frmMain->Width();
    frmMain->cmdNext.SetLeft(W2 / 2 - BW / 2);
  }

  frmMain->lblStepName.SetHeight(450);
  frmMain->lblStepName.SetTop(100);
  frmMain->lblStepName.SetLeft(100);
  frmMain->lblStepName.SetWidth(frmMain->ScaleWidth() - 200);

  {
    const float BH = frmMain->cmdNext.Height();
    const float LH = frmMain->lblStepName.Height();
    const float CH = frmMain->ScaleHeight();
    intContentHeight = rt::CInt(CH - BH - LH - 400);
  }
  intContentWidth = rt::CInt(frmMain->ScaleWidth() - 200);
  intContentTop = rt::CInt(frmMain->lblStepName.Height() + 200);
  intLeftMargin = 100;

  frmMain->Show();
}

void ShowWelcomeStep() {
  intStep = content::kWelcomeStep;
  frmMain->lblStepName.SetCaption(content::WelcomeTitle());
  frmMain->lblStepDescription.SetCaption(content::WelcomeDescription());
  // Step 1 takes the whole content area, whatever the text's length.
  frmMain->lblStepDescription.SetHeight(intContentHeight);
  frmMain->lblStepDescription.SetWidth(frmMain->ScaleWidth() - 200);
  frmMain->lblStepDescription.SetTop(intContentTop);
  frmMain->lblStepDescription.SetLeft(intLeftMargin);
  frmMain->lblStepDescription.SetVisible(true);
  frmMain->cmdNext.SetVisible(true);
}

}  // namespace modMain
