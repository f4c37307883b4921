// The wizard driving Word through COM: the same whole run, once with the fake Word
// reached directly as the embedded engine is, and once with it served as an
// IDispatch (Word's member names and parameters in a hand-made table) and reached
// through the COM bridge. The recorder behind both sees the same calls, with the
// same arguments and types, in the same order.
#include <gtest/gtest.h>

#include <functional>

#include "platform/automation/registry.h"
#include "platform/forms/constants.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

// After the forms' headers: windows.h turns names such as CreateWindow into macros.
#include "platform/automation/com/apartment.h"
#include "tests/platform/automation/com/object_dispatch.h"
#undef RegisterClass

namespace {

using dolmet::testing::Lines;
using dolmet::testing::WizardHarness;

// The student's run: every title field typed, an option chosen on every choice step
// (the second where there is one), then the hand-over.
void WholeRun(WizardHarness& h) {
  ASSERT_EQ(h.Start(), 0);
  h.ClickNext();
  for (int16_t i = 1; i <= 10; ++i)
    h.view.Type(h.Window().txtValue(i), u"Поле «" + std::u16string(1, u'0' + i % 10) + u"» ^p");
  h.ClickNext();
  while (modMain::intStep < 18) {
    h.view.Select(h.Window().optIntroduction(modMain::intStep % 2 == 0 ? 2 : 1));
    h.ClickNext();
  }
  h.ClickNext();
}

// The run until step `step`, then the window closed and the exit confirmed.
void LeaveAt(WizardHarness& h, int step) {
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(step);
  h.view.AnswerMessageBox(forms::vbYes);
  h.view.RequestClose(h.Window());
}

Lines Recorded(const std::function<void(WizardHarness&)>& run, bool through_com) {
  WizardHarness h;
  if (through_com) {
    automation::RegisterClass(u"Word.Application", [&h] {
      return automation::com::testing::ThroughDispatch(h.word.Recorded(), automation::com::testing::WordMembers());
    });
  }
  run(h);
  return h.view.Diary();
}

TEST(WizardThroughCom, MakesTheSameCallsAsWithTheEmbeddedEngine) {
  const automation::com::Apartment apartment;
  const struct {
    const char* run;
    std::function<void(WizardHarness&)> steps;
  } runs[] = {
      {"a whole run to the hand-over", WholeRun},
      {"leaving at step 2", [](WizardHarness& h) { LeaveAt(h, 2); }},
      {"leaving at step 12", [](WizardHarness& h) { LeaveAt(h, 12); }},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.run);
    const Lines embedded = Recorded(run.steps, false);
    const Lines through_com = Recorded(run.steps, true);
    EXPECT_EQ(through_com, embedded);
    EXPECT_GT(embedded.size(), 30u);
  }
  EXPECT_EQ(automation::com::testing::CountedDispatch::Live(), 0);
  EXPECT_EQ(automation::com::testing::CountedDispatch::OverReleased(), 0);
}

}  // namespace
