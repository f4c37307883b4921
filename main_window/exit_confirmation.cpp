// frmMain's Unload event: leaving the wizard before its last step is confirmed.
#include "main_window/current_step.h"
#include "main_window/end_wizard.h"
#include "main_window/frm_main.h"

namespace dolmet {

void frmMain::Form_Unload(int16_t& Cancel) {
  if (modMain::intStep >= content::kFinalStep) return;
  const int16_t answer =
      forms::MsgBox(u"Вы действительно хотите выйти?", forms::vbYesNo, std::u16string(u"Подтверждение выхода"));
  if (answer == forms::vbNo) {
    Cancel = 1;
    return;
  }
  modMain::EndWizard();
}

}  // namespace dolmet
