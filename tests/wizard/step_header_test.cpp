// The description height estimate: lines of intContentWidth \ 110 characters,
// 330 twips each, in 16- and 32-bit checked arithmetic.
#include "wizard/step_header.h"

#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "tests/wizard/harness.h"

namespace {

TEST(SetStepHeader, HeightFollowsTheLengthOfTheDescription) {
  dolmet::testing::WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  ASSERT_EQ(modMain::intContentWidth, 9700);  // 88 characters per line
  struct Case {
    size_t length;
    float height;
  };
  const Case cases[] = {{0, 330},   {1, 330},    {87, 330},   {88, 660},    {175, 660},
                        {176, 990}, {417, 1650}, {961, 3630}, {8711, 32670}};
  auto& w = h.Window();
  const float top = w.lblStepDescription.Top(), left = w.lblStepDescription.Left();
  const float width = w.lblStepDescription.Width();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::u16string description(c.length, u'ж');
    modMain::SetStepHeader(u"Заголовок", description);
    EXPECT_EQ(w.lblStepName.Caption(), u"Заголовок");
    EXPECT_EQ(w.lblStepDescription.Caption(), description);
    EXPECT_EQ(w.lblStepDescription.Height(), c.height);
    // Only the caption and the height change.
    EXPECT_EQ(w.lblStepDescription.Top(), top);
    EXPECT_EQ(w.lblStepDescription.Left(), left);
    EXPECT_EQ(w.lblStepDescription.Width(), width);
  }
}

TEST(SetStepHeader, BeyondNinetyNineLinesTheHeightOverflows) {
  // The estimate no longer fits a 16-bit height: overflow (error 6), left to
  // the toolkit's standard message like any other run-time error. None of the
  // program's own texts comes near it.
  dolmet::testing::WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  try {
    modMain::SetStepHeader(u"Заголовок", std::u16string(8712, u'ж'));
    FAIL() << "expected an overflow";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 6);
  }
}

TEST(SetStepHeader, ANarrowContentAreaIsADivisionByZero) {
  dolmet::testing::WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  modMain::intContentWidth = 109;
  try {
    modMain::SetStepHeader(u"Заголовок", u"текст");
    FAIL() << "expected division by zero";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 11);
  }
}

}  // namespace
