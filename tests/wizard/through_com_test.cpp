// The wizard driving Word through COM: the same runs with the fake Word reached
// directly, as the embedded engine is, then served as an IDispatch (Word's member
// names and parameters in a hand-made table) through the COM bridge, in the test's
// process and as a local server that COM starts (recording_word.h). The recorder
// behind each sees the same calls, with the same arguments and types, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/automation/registry.h"
#include "platform/forms/constants.h"
#include "platform/runtime/utf16.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

// After the forms' headers: windows.h turns names such as CreateWindow into macros.
#include "platform/automation/com/apartment.h"
#include "platform/automation/com/create.h"
#include "tests/platform/automation/com/object_dispatch.h"
#include "tests/platform/automation/com/registration.h"
#include "tests/wizard/recording_word.h"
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

enum class Word { kDirect, kInProcess, kLocalServer };

// The diary of the run (window events and Word's calls in their order) for Word reached
// directly or in the process; Word's calls alone as the local server recorded them.
Lines Recorded(const std::function<void(WizardHarness&)>& run, Word word) {
  WizardHarness h;
  automation::ObjectPtr server;
  if (word == Word::kInProcess) {
    automation::RegisterClass(u"Word.Application", [&h] {
      return automation::com::testing::ThroughDispatch(h.word.Recorded(), automation::com::testing::WordMembers());
    });
  } else if (word == Word::kLocalServer) {
    automation::RegisterClass(u"Word.Application", [&server] {
      server = automation::com::CreateComObject(u"Dolmet.RecordingWord");
      return server;
    });
  }
  run(h);
  if (word != Word::kLocalServer) return h.view.Diary();
  Lines lines;
  const std::string text = rt::ToUtf8(server->Get(u"RecordedCalls").AsString());
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

Lines WordCallsOnly(const std::function<void(WizardHarness&)>& run) {
  WizardHarness h;
  run(h);
  return h.word.log.Lines();
}

TEST(WizardThroughCom, MakesTheSameCallsAsWithTheEmbeddedEngine) {
  const automation::com::Apartment apartment;
  ASSERT_TRUE(automation::com::testing::RegisterLocalServer(
      dolmet::testing::kRecordingWordProgId, dolmet::testing::kRecordingWordClassId, L"recording_word_server.exe"));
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
    const Lines embedded = Recorded(run.steps, Word::kDirect);
    EXPECT_EQ(Recorded(run.steps, Word::kInProcess), embedded);
    EXPECT_GT(embedded.size(), 30u);
    const Lines calls = WordCallsOnly(run.steps);
    EXPECT_EQ(Recorded(run.steps, Word::kLocalServer), calls);
    EXPECT_GT(calls.size(), 15u);  // start-up alone makes 18
  }
  EXPECT_EQ(automation::com::testing::CountedDispatch::Live(), 0);
  EXPECT_EQ(automation::com::testing::CountedDispatch::OverReleased(), 0);
}

}  // namespace
