#include "tests/wizard/harness.h"

#include <stdexcept>

#include "main_window/main_window.h"
#include "app/start_up.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/forms/forms.h"
#include "tests/support/no_department_template.h"
#include "wizard/next_step.h"

namespace dolmet::testing {

WizardHarness::WizardHarness() {
  view.SetScreenSize(19200, 14400);
  view.SetFrameMetrics(kExampleFrame, kDialogFrame);
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(kProgramFolder);
  forms::App.SetTitle(u"Dolmet");
  forms::App.SetVersion(1, 0, 0);
  automation::RegisterClass(u"Word.Application", [this]() -> automation::ObjectPtr {
    if (on_create_word) on_create_word();
    if (!word_registered) return nullptr;
    return word.Recorded();
  });
}

WizardHarness::~WizardHarness() {
  forms::EndProgram(0);
  forms::ResetProgram();
  automation::UnregisterClass(u"Word.Application");
  modMain::frmMain = nullptr;
  modMain::frmSplash = nullptr;
  modMain::objWord = nullptr;
  modMain::intStep = 0;
  modMain::intContentHeight = modMain::intContentWidth = modMain::intContentTop = modMain::intLeftMargin = 0;
}

int WizardHarness::Start() { return forms::RunProgram(modMain::Main); }

dolmet::frmMain& WizardHarness::Window() {
  if (!modMain::frmMain) throw std::logic_error("the main window does not exist");
  return *modMain::frmMain;
}

void WizardHarness::ClickNext() { view.Click(Window().cmdNext); }

void WizardHarness::AdvanceTo(int step) {
  while (modMain::intStep < step) ClickNext();
}

int WizardHarness::LoadedWindows() {
  try {
    return forms::DoEvents();
  } catch (const forms::ProgramEndedSignal&) {
    return 0;
  }
}

}  // namespace dolmet::testing
