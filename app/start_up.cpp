#include "app/start_up.h"

#include "app/main_window.h"
#include "document/word_instance.h"

namespace modMain {

std::shared_ptr<dolmet::frmSplash> frmSplash;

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
  forms::Unload(frmSplash);  // nothing happens if the user already closed it
  frmSplash = nullptr;
  ShowWelcomeStep();
  HideWord();
}

}  // namespace modMain
