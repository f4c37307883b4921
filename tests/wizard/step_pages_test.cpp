// The pages of steps 2 to 18 as the student sees them: geometry, texts, which
// control-array elements exist, and what Next does (or does not) write.
#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "content/page_texts.h"
#include "content/step_content.h"
#include "tests/wizard/harness.h"
#include "wizard/choice_step.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::WizardHarness;

class StepPages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h.Start(), 0); }
  dolmet::frmMain& w() { return h.Window(); }
  WizardHarness h;
};

TEST_F(StepPages, NextOnTheWelcomeStepShowsTheTitlePageRowsAndWritesNothing) {
  const size_t calls = h.word.log.Entries().size();
  std::vector<int16_t> pointers;
  h.ClickNext();
  EXPECT_EQ(h.word.log.Entries().size(), calls);
  EXPECT_EQ(w().MousePointer(), forms::vbDefault);
  EXPECT_EQ(modMain::intStep, 2);
  EXPECT_EQ(w().lblStepName.Caption(), content::TitleDataTitle());
  EXPECT_EQ(w().lblStepDescription.Caption(), content::TitleDataDescription());
  EXPECT_EQ(w().lblStepDescription.Height(), 1650);  // 417 characters
  for (int16_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const float top = 2400 + 430 * (i - 1);
    const forms::Label& key = w().lblKey(i);
    EXPECT_EQ(key.Top(), top);
    EXPECT_EQ(key.Left(), 100);
    EXPECT_EQ(key.Width(), 4750);
    EXPECT_EQ(key.Height(), 330);
    EXPECT_EQ(key.Caption(), content::TitleDataLabels()[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(key.Alignment(), forms::vbRightJustify);
    EXPECT_EQ(key.Font().Name, u"Times New Roman");
    EXPECT_TRUE(key.Visible());
    const forms::TextBox& value = w().txtValue(i);
    EXPECT_EQ(value.Top(), top);
    EXPECT_EQ(value.Left(), 5050);
    EXPECT_EQ(value.Width(), 4750);
    EXPECT_EQ(value.Height(), 330);
    EXPECT_EQ(value.Text(), u"");
    EXPECT_EQ(value.Font().Size, 9.75f);
    EXPECT_TRUE(value.Visible());
  }
  EXPECT_FALSE(w().lblKey.Exists(11));
  EXPECT_FALSE(w().fraIntroduction.Visible());
}

TEST_F(StepPages, StepThreeReplacesTheRowsWithItsFrameOfOptions) {
  h.AdvanceTo(3);
  for (int16_t i = 1; i <= 10; ++i) {
    EXPECT_FALSE(w().lblKey.Exists(i)) << i;
    EXPECT_FALSE(w().txtValue.Exists(i)) << i;
  }
  EXPECT_EQ(w().lblStepDescription.Height(), 1320);
  const forms::Frame& frame = w().fraIntroduction;
  EXPECT_EQ(frame.Top(), 2070);
  EXPECT_EQ(frame.Left(), 100);
  EXPECT_EQ(frame.Height(), 4880);
  EXPECT_EQ(frame.Width(), 9700);
  EXPECT_TRUE(frame.Visible());
  for (int16_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const forms::OptionButton& option = w().optIntroduction(i);
    EXPECT_EQ(option.Left(), 200);
    EXPECT_EQ(option.Width(), 9400);
    EXPECT_EQ(option.Top(), 300 + 450 * (i - 1));
    EXPECT_EQ(option.Height(), 350);
    EXPECT_EQ(option.Container(), &w().fraIntroduction);
    EXPECT_FALSE(option.Value());
    EXPECT_TRUE(option.Visible());
  }
  EXPECT_EQ(w().optIntroduction(10).Top() + w().optIntroduction(10).Height(), 4700);
}

TEST_F(StepPages, StepFifteenHasTheLongestDescriptionAndAShortFrame) {
  h.AdvanceTo(15);
  EXPECT_EQ(w().lblStepDescription.Height(), 3630);  // 961 characters
  const forms::Frame& frame = w().fraIntroduction;
  EXPECT_EQ(frame.Top(), 4380);
  EXPECT_EQ(frame.Height(), 2570);
  EXPECT_EQ(frame.Top() + frame.Height(), 6950);  // 100 twips above the button
  EXPECT_EQ(frame.Caption(), u"Варианты названия главы 2");
  EXPECT_EQ(w().optIntroduction(4).Top(), 1650);
  EXPECT_FALSE(w().optIntroduction.Exists(5));
}

TEST_F(StepPages, EveryChoiceStepShowsItsRecordAndNothingElse) {
  h.AdvanceTo(3);
  for (int16_t s = 3; s <= 17; ++s) {
    SCOPED_TRACE(s);
    ASSERT_EQ(modMain::intStep, s);
    const content::StepContent& c = content::StepContentOf(s);
    EXPECT_EQ(w().lblStepName.Caption(), c.StepName);
    EXPECT_EQ(w().lblStepDescription.Caption(), c.StepDescription);
    const size_t lines = c.StepDescription.size() / 88 + 1;  // 88 characters to a line, the remainder dropped
    EXPECT_EQ(w().lblStepDescription.Height(), static_cast<float>(lines * 330));
    EXPECT_EQ(w().fraIntroduction.Caption(), c.FrameCaption);
    EXPECT_TRUE(w().fraIntroduction.Visible());
    EXPECT_EQ(w().fraIntroduction.Top() + w().fraIntroduction.Height(), 6950);
    const int16_t n = static_cast<int16_t>(c.Phrases.size());
    EXPECT_EQ(w().optIntroduction.Count(), n + 1);  // with the hidden element 0
    EXPECT_FALSE(w().optIntroduction.Exists(n + 1));
    for (int16_t i = 1; i <= n; ++i) {
      EXPECT_EQ(w().optIntroduction(i).Caption(), c.Phrases[static_cast<size_t>(i - 1)]) << i;
      EXPECT_FALSE(w().optIntroduction(i).Value()) << i;
    }
    EXPECT_FALSE(w().optIntroduction(0).Visible());
    EXPECT_EQ(w().cmdNext.Caption(), u"Далее");
    h.ClickNext();
  }
  // Step 18: the ten options of step 17 are gone, and so is the frame.
  EXPECT_EQ(modMain::intStep, 18);
  EXPECT_EQ(w().optIntroduction.Count(), 1);
  EXPECT_FALSE(w().fraIntroduction.Visible());
  EXPECT_EQ(w().lblStepName.Caption(), u"Завершение работы программы");
  EXPECT_EQ(w().lblStepDescription.Caption(), content::FinalDescription());
  EXPECT_EQ(w().lblStepDescription.Height(), 1320);  // 284 characters
  EXPECT_EQ(w().cmdNext.Caption(), u"Просмотр");
  EXPECT_TRUE(w().cmdNext.Visible());
  EXPECT_TRUE(w().cmdNext.Enabled());
}

TEST_F(StepPages, FromTenOptionsToFourLeavesNoStrayOption) {
  h.AdvanceTo(6);
  h.view.Select(w().optIntroduction(9));
  h.ClickNext();
  EXPECT_EQ(modMain::intStep, 7);
  EXPECT_EQ(w().optIntroduction.Count(), 5);
  for (int16_t i = 5; i <= 10; ++i) EXPECT_FALSE(w().optIntroduction.Exists(i)) << i;
  for (int16_t i = 1; i <= 4; ++i) EXPECT_FALSE(w().optIntroduction(i).Value()) << i;
}

TEST_F(StepPages, TheDescriptionKeepsThePlaceTheWelcomeStepGaveIt) {
  auto place = [&] {
    const auto& d = w().lblStepDescription;
    return std::vector<float>{d.Top(), d.Left(), d.Width()};
  };
  const auto welcome = place();
  EXPECT_EQ(welcome, (std::vector<float>{650, 100, 9700}));
  for (int step : {2, 3, 10, 17, 18}) {
    h.AdvanceTo(step);
    EXPECT_EQ(place(), welcome) << step;
    EXPECT_TRUE(w().lblStepDescription.Visible());
  }
}

TEST_F(StepPages, NextOutsideTheStepsDoesNothing) {
  h.AdvanceTo(4);
  const size_t calls = h.word.log.Entries().size();
  for (rt::Integer bad : {0, -1, 19, 32767, -32768}) {
    modMain::intStep = bad;
    modMain::NextStep();
    EXPECT_EQ(modMain::intStep, bad);
  }
  EXPECT_EQ(h.word.log.Entries().size(), calls);
  EXPECT_EQ(w().optIntroduction.Count(), 8);  // step 4's seven are still there
  EXPECT_EQ(w().MousePointer(), forms::vbDefault);
}

}  // namespace
