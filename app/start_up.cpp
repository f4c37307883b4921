#include "app/start_up.h"

#include "main_window/main_window.h"
#include "document/word_instance.h"
#include "wizard/next_step.h"

namespace modMain {

std::shared_ptr<dolmet::frmSplash> frmSplash;

namespace {

bool SplashUp() { return frmSplash && frmSplash->IsLoaded(); }

}  // namespace

void ConversionStarted(int64_t seconds) {
  if (SplashUp()) frmSplash->ShowConversionNote(seconds);
}

// Only behind the splash: later, window messages in the middle of an automation call could
// run the wizard's own handlers within it.
bool KeepConverting() {
  if (!SplashUp()) return true;
  forms::DoEvents();
  return !(SplashUp() && frmSplash->ConversionCancelled());
}

void ConversionEnded() {
  if (SplashUp()) frmSplash->HideConversionNote();
}

void Main() {
  frmSplash = forms::New<dolmet::frmSplash>();
  // The first read loads the window, so its Load handler runs before anything
  // is placed. Height and top are settled before width and left; the halves
  // are passed on unrounded and unclamped.
  {
    const float H = frmSplash->Height();
    const float SH = forms::Screen.Height();
    frmSplash->SetTop((SH - H) / 2);
  }
  {
    const float W = frmSplash->Width();
    const float SW = forms::Screen.Width();
    frmSplash->SetLeft((SW - W) / 2);
  }
  frmSplash->Show();
  // The one moment start-up lets window messages through: the splash window
  // paints, and a key press or click may close it early.
  forms::DoEvents();

  StartWord();
  CreateMainWindow();
  // The window's Next button drives the wizard, whose procedures are built on
  // the window; joined here so that the window itself does not know them.
  frmMain->cmdNext.Click = NextStep;
  forms::Unload(frmSplash);  // nothing happens if the user already closed it
  frmSplash = nullptr;
  ShowWelcomeStep();
  HideWord();
}

}  // namespace modMain
