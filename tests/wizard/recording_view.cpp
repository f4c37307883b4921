#include "tests/wizard/recording_view.h"

#include "main_window/frm_main.h"
#include "app/frm_splash.h"
#include "main_window/main_window.h"
#include "platform/runtime/utf16.h"

namespace dolmet::testing {

namespace {

std::string ElementName(const forms::Control& control) {
  std::string kind;
  switch (control.Kind()) {
    case forms::ControlKind::kLabel: kind = "Label"; break;
    case forms::ControlKind::kTextBox: kind = "TextBox"; break;
    case forms::ControlKind::kOptionButton: kind = "OptionButton"; break;
    default: kind = "Control"; break;
  }
  return kind + "(" + std::to_string(control.Index()) + ")";
}

}  // namespace

const std::vector<std::string>& RecordingView::Diary() {
  CatchUpWithWord();
  return diary_;
}

void RecordingView::ClearDiary() {
  CatchUpWithWord();
  diary_.clear();
}

void RecordingView::CatchUpWithWord() {
  const auto& entries = word_log_.Entries();
  if (entries.size() < word_lines_seen_) word_lines_seen_ = 0;  // the test cleared the log
  for (; word_lines_seen_ < entries.size(); ++word_lines_seen_)
    diary_.push_back(rt::ToUtf8(entries[word_lines_seen_].Text()));
}

void RecordingView::Note(std::string line) {
  CatchUpWithWord();
  diary_.push_back(std::move(line));
}

void RecordingView::CreateWindow(forms::Form& form) {
  HeadlessView::CreateWindow(form);
  std::string name = "a window";
  if (auto* main = dynamic_cast<dolmet::frmMain*>(&form)) {
    name = "frmMain";
    main_ = &form;
    pointer_ = form.MousePointer();
    title_ = main->lblStepName.Caption();
    description_ = main->lblStepDescription.Caption();
  } else if (dynamic_cast<dolmet::frmSplash*>(&form)) {
    name = "frmSplash";
  }
  windows_[&form] = name;
  visible_[&form] = form.Visible();
  Note("load " + name);
}

void RecordingView::DestroyWindow(forms::Form& form) {
  HeadlessView::DestroyWindow(form);
  // The form may be half destroyed here: it is known by its address only.
  const auto found = windows_.find(&form);
  Note("unload " + (found == windows_.end() ? std::string("a window") : found->second));
  if (&form == main_) main_ = nullptr;
}

void RecordingView::CreateControl(forms::Control& control) {
  HeadlessView::CreateControl(control);
  Note("load " + ElementName(control));
}

void RecordingView::DestroyControl(forms::Control& control) {
  HeadlessView::DestroyControl(control);
  Note("unload " + ElementName(control));
}

void RecordingView::FormChanged(forms::Form& form) {
  HeadlessView::FormChanged(form);
  if (const auto found = windows_.find(&form); found != windows_.end() && form.Visible() != visible_[&form]) {
    visible_[&form] = form.Visible();
    if (form.Visible()) {
      std::string line = "show " + found->second;
      if (&form == main_) {
        line += " with content " + std::to_string(modMain::intContentWidth) + " x " +
                std::to_string(modMain::intContentHeight) + " at " + std::to_string(modMain::intLeftMargin) + ", " +
                std::to_string(modMain::intContentTop);
      }
      Note(line);
    }
  }
  if (&form != main_ || form.MousePointer() == pointer_) return;
  pointer_ = form.MousePointer();
  Note("pointer " + std::to_string(pointer_));
}

void RecordingView::ControlChanged(forms::Control& control) {
  HeadlessView::ControlChanged(control);
  if (&control.Parent() != main_) return;
  auto& main = static_cast<dolmet::frmMain&>(control.Parent());
  if (&control == &main.lblStepName && main.lblStepName.Caption() != title_) {
    title_ = main.lblStepName.Caption();
    Note("lblStepName = " + rt::ToUtf8(title_));
  } else if (&control == &main.lblStepDescription && main.lblStepDescription.Caption() != description_) {
    description_ = main.lblStepDescription.Caption();
    Note("lblStepDescription = " + rt::ToUtf8(description_));
  }
}

}  // namespace dolmet::testing
