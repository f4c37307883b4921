#pragma once
// The whole program on the headless view, with a fake Word behind a recording
// wrapper registered as Word.Application. The screen and frame metrics are
// those of the layout's worked example: an outer size of 10000 x 8000 gives a
// client area of 9900 x 7600 on a 19200 x 14400 twip screen.
#include <functional>
#include <string>
#include <vector>

#include "main_window/frm_main.h"
#include "tests/document/word_calls.h"
#include "tests/wizard/recording_view.h"

namespace dolmet::testing {

inline constexpr forms::FrameMetrics kExampleFrame{50, 350, 50, 50};
inline constexpr forms::FrameMetrics kDialogFrame{45, 45, 45, 45};
inline const std::u16string kProgramFolder = u"/opt/dolmet";

class WizardHarness {
 public:
  WizardHarness();
  ~WizardHarness();
  WizardHarness(const WizardHarness&) = delete;
  WizardHarness& operator=(const WizardHarness&) = delete;

  // Runs the program's start procedure as the entry point does; the event loop
  // returns at once, as nothing is queued. Returns the exit status so far.
  int Start();

  dolmet::frmMain& Window();
  void ClickNext();
  // From step 1, clicking Next with nothing typed or chosen, until `step` is on screen.
  void AdvanceTo(int step);
  // The toolkit's number of loaded windows (processes nothing that is not queued).
  int LoadedWindows();

  FakeWord word;
  RecordingView view{word.log};
  // Called whenever the program creates Word.Application, before it gets the object.
  std::function<void()> on_create_word;
  bool word_registered = true;
};

}  // namespace dolmet::testing
