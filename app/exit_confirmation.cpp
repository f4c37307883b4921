// frmMain's Unload event: leaving the wizard before its last step is confirmed.
#include "app/end_wizard.h"
#include "app/frm_main.h"
#include "wizard/next_step.h"

namespace dolmet {

void frmMain::Form_Unload(int16_t& Cancel) {
  if (modMain::intStep >= 18) return;
  const int16_t answer =
      forms::MsgBox(u"Вы действительно хотите выйти?", forms::vbYesNo, std::u16string(u"Подтверждение выхода"));
  if (answer == forms::vbNo) {
    Cancel = 1;
    return;
  }
  modMain::EndWizard();
}

}  // namespace dolmet
