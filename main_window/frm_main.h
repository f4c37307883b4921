#pragma once
// frmMain: the wizard's one working window. Every step page is built inside it
// by changing captions and by loading and unloading control-array elements.
#include <cstdint>

#include "platform/forms/forms.h"

namespace dolmet {

class frmMain : public forms::Form {
 public:
  frmMain();

  forms::Label lblStepName;
  forms::Label lblStepDescription;
  forms::Frame fraIntroduction;
  forms::ControlArray<forms::OptionButton> optIntroduction;
  forms::ControlArray<forms::Label> lblKey;
  forms::ControlArray<forms::TextBox> txtValue;
  // Its Click runs NextStep; Main joins the two, as the wizard's procedures
  // are built on this window and the window knows nothing of them.
  forms::CommandButton cmdNext;

 protected:
  void Design() override;
  // Asks before the wizard is left early (exit_confirmation.cpp).
  void Form_Unload(int16_t& Cancel) override;
};

}  // namespace dolmet
