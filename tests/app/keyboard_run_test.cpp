// The whole wizard by keys alone, on the headless view: the window focuses
// "Далее" when it becomes active, Enter presses it, the title-page step puts
// the focus on its first row and Tab walks the others, and on a choice step
// Tab enters the options, an arrow selects one and Tab leaves for "Далее".
#include <gtest/gtest.h>

#include <functional>

#include "main_window/main_window.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "document/replace_placeholder.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::Lines;
using dolmet::testing::WizardHarness;

TEST(KeyboardRun, FromTheWelcomeStepToTheHandOverWithoutTheMouse) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  dolmet::frmMain& w = h.Window();
  h.view.Activate(w);
  ASSERT_EQ(w.ActiveControl(), &w.cmdNext) << "the only tab stop of step 1";
  const size_t start_up_calls = h.word.log.Lines().size();
  Lines expected;

  h.view.PressKeyCode(w, forms::vbKeyReturn);
  ASSERT_EQ(modMain::intStep, 2);
  for (int16_t i = 1; i <= 10; ++i) {
    if (i > 1) h.view.PressTab(w);
    ASSERT_EQ(w.ActiveControl(), &w.txtValue(i)) << "row " << i << (i == 1 ? ", where the step puts the focus" : "");
    const std::u16string typed = u"answer " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    h.view.Type(static_cast<forms::TextBox&>(*w.ActiveControl()), typed);
    dolmet::testing::Append(
        expected, dolmet::testing::ReplaceLines(content::TitlePagePlaceholders()[static_cast<size_t>(i - 1)].Text,
                                                modMain::LiteralReplacementText(typed)));
  }
  h.view.PressTab(w);
  ASSERT_EQ(w.ActiveControl(), &w.cmdNext) << "after the last row";
  h.view.PressKeyCode(w, forms::vbKeyReturn);

  for (int16_t step = 3; step <= 17; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(modMain::intStep, step);
    ASSERT_EQ(w.ActiveControl(), &w.cmdNext) << "the focus stays on the button that was pressed";
    h.view.PressTab(w);
    ASSERT_EQ(w.ActiveControl(), &w.optIntroduction(1)) << "the group is entered at its first option";
    EXPECT_FALSE(w.optIntroduction(1).Value()) << "Tab only enters it";
    h.view.PressKeyCode(w, forms::vbKeyDown);
    EXPECT_TRUE(w.optIntroduction(2).Value());
    h.view.PressTab(w);
    ASSERT_EQ(w.ActiveControl(), &w.cmdNext);
    const content::Placeholder& placeholder = content::ChoiceStepPlaceholder(step);
    std::u16string text = content::StepContentOf(step).Phrases[1];
    if (placeholder.Form == content::ReplacementForm::kPhrase) text += u'\r';
    dolmet::testing::Append(expected,
                            dolmet::testing::ReplaceLines(placeholder.Text, modMain::LiteralReplacementText(text)));
    h.view.PressKeyCode(w, forms::vbKeyReturn);
  }
  ASSERT_EQ(modMain::intStep, 18);
  const Lines all = h.word.log.Lines();
  const Lines written(all.begin() + static_cast<std::ptrdiff_t>(start_up_calls),
                      all.begin() + static_cast<std::ptrdiff_t>(start_up_calls + expected.size()));
  EXPECT_EQ(written, expected);
  h.view.PressKeyCode(w, forms::vbKeyReturn);
  EXPECT_EQ(modMain::frmMain, nullptr) << "Enter on the last step hands the document over";
}

// A key held down, or a double click, on "Далее" moves one page only: the
// steps go forward alone, so each page skipped would be an answer lost.
TEST(KeyboardRun, AHeldKeyOrADoubleClickOnNextMovesOneStep) {
  struct Case {
    const char* what;
    std::function<void(WizardHarness&)> press;
  };
  const Case cases[] = {
      {"Enter held", [](WizardHarness& h) { h.view.HoldKeyCode(h.Window(), forms::vbKeyReturn, 40); }},
      {"Space held", [](WizardHarness& h) { h.view.HoldKeyCode(h.Window(), forms::vbKeySpace, 40); }},
      {"double click", [](WizardHarness& h) { h.view.DoubleClick(h.Window().cmdNext); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WizardHarness h;
    ASSERT_EQ(h.Start(), 0);
    h.view.Activate(h.Window());
    for (int16_t step : {1, 2, 3, 17}) {
      h.AdvanceTo(step);
      h.Window().cmdNext.SetFocus();
      const size_t calls = h.word.log.Lines().size();
      c.press(h);
      EXPECT_EQ(modMain::intStep, step + 1) << "from step " << step;
      if (step == 3) {
        // One answer written: the calls of a single replacement, not two.
        Lines one = dolmet::testing::ReplaceLines(content::ChoiceStepPlaceholder(3).Text,
                                                  modMain::LiteralReplacementText(u""));
        EXPECT_EQ(h.word.log.Lines().size() - calls, one.size());
      }
    }
  }
}

}  // namespace
