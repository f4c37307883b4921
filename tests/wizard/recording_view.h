#pragma once
// The headless view with a diary: what the windowing system would see, in the
// order it happens, with Word's calls woven in at the moment they were made.
// Tests read the order of start-up, of loads and unloads, of the header's
// captions and of the pointer from it, not only the state at the end.
//
//   load frmSplash              a window gets its native (it was loaded)
//   unload frmSplash            and loses it
//   show frmSplash              a window becomes visible; frmMain's line adds
//                               the layout metrics it is shown with
//   load Label(3)               a control-array element above 0 appears
//   unload OptionButton(10)     ... or goes
//   lblStepName = Приветствуем  a caption of the header changes (a caption
//                               written with its old text is not seen)
//   pointer 11                  frmMain's mouse pointer changes
//   Let objWord.Visible = Boolean False   a call on Word (the wrapper's line)
#include <map>
#include <string>
#include <vector>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/automation/recorder.h"

namespace dolmet::testing {

class RecordingView : public forms::headless::HeadlessView {
 public:
  explicit RecordingView(const automation::CallLog& word_log) : word_log_(word_log) {}

  // The diary so far (Word's calls up to now included).
  const std::vector<std::string>& Diary();
  // Forgets what was written so far; Word's earlier calls stay out of it.
  void ClearDiary();

  void CreateWindow(forms::Form& form) override;
  void DestroyWindow(forms::Form& form) override;
  void CreateControl(forms::Control& control) override;
  void DestroyControl(forms::Control& control) override;
  void FormChanged(forms::Form& form) override;
  void ControlChanged(forms::Control& control) override;

 private:
  void Note(std::string line);
  void CatchUpWithWord();

  const automation::CallLog& word_log_;
  size_t word_lines_seen_ = 0;
  std::vector<std::string> diary_;
  std::map<const forms::Form*, std::string> windows_;
  std::map<const forms::Form*, bool> visible_;
  const forms::Form* main_ = nullptr;
  int16_t pointer_ = 0;
  std::u16string title_, description_;
};

}  // namespace dolmet::testing
