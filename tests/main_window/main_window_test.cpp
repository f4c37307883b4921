// CreateMainWindow and the welcome step: the window's place, the button and
// the title label, and the four layout metrics, always from values read back.
#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "content/page_texts.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::WizardHarness;

TEST(CreateMainWindow, TheWorkedExample) {
  WizardHarness h;
  modMain::CreateMainWindow();
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(w.Width(), 10000);
  EXPECT_EQ(w.Height(), 8000);
  EXPECT_EQ(w.ScaleWidth(), 9900);
  EXPECT_EQ(w.ScaleHeight(), 7600);
  EXPECT_EQ(w.Left(), 4600);
  EXPECT_EQ(w.Top(), 3200);
  EXPECT_EQ(w.cmdNext.Top(), 7050);
  EXPECT_EQ(w.cmdNext.Left(), 3972.5f);
  EXPECT_EQ(w.cmdNext.Height(), 450);
  EXPECT_EQ(w.cmdNext.Width(), 2055);
  EXPECT_EQ(w.lblStepName.Left(), 100);
  EXPECT_EQ(w.lblStepName.Top(), 100);
  EXPECT_EQ(w.lblStepName.Width(), 9700);
  EXPECT_EQ(w.lblStepName.Height(), 450);
  EXPECT_EQ(modMain::intContentHeight, 6300);
  EXPECT_EQ(modMain::intContentWidth, 9700);
  EXPECT_EQ(modMain::intContentTop, 650);
  EXPECT_EQ(modMain::intLeftMargin, 100);
  EXPECT_EQ(modMain::intContentTop + modMain::intContentHeight, w.cmdNext.Top() - 100);
  // Shown, the button placed but hidden, the title label visible with its design caption.
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.cmdNext.Visible());
  EXPECT_TRUE(w.lblStepName.Visible());
  EXPECT_EQ(w.lblStepName.Caption(), u"Название шага");
  EXPECT_FALSE(w.lblStepDescription.Visible());
}

TEST(CreateMainWindow, OnASmallScreenTheWindowHangsOffItsEdges) {
  WizardHarness h;
  h.view.SetScreenSize(9600, 7200);
  modMain::CreateMainWindow();
  EXPECT_EQ(h.Window().Left(), -200);
  EXPECT_EQ(h.Window().Top(), -400);
}

TEST(CreateMainWindow, AnOddDifferenceGivesAHalfTwipTop) {
  WizardHarness h;
  h.view.SetScreenSize(19200, 14401);
  modMain::CreateMainWindow();
  EXPECT_EQ(h.Window().Top(), 3200.5f);
}

TEST(CreateMainWindow, SizesSnappedToPixelsAreReadBack) {
  // 8000 twips are 533.3 pixels: the toolkit keeps 533, that is 7995 twips,
  // and everything after is computed from 7995 (10000 becomes 10005).
  WizardHarness h;
  h.view.SetSnapToPixels(true);
  h.view.SetFrameMetrics(forms::FrameMetrics{60, 345, 60, 45}, dolmet::testing::kDialogFrame);
  modMain::CreateMainWindow();
  dolmet::frmMain& w = h.Window();
  ASSERT_EQ(w.Height(), 7995);
  ASSERT_EQ(w.Width(), 10005);
  ASSERT_EQ(w.ScaleHeight(), 7605);
  ASSERT_EQ(w.ScaleWidth(), 9885);
  EXPECT_EQ(modMain::intContentHeight, 7605 - 450 - 450 - 400);
  EXPECT_EQ(modMain::intContentWidth, 9885 - 200);
  EXPECT_EQ(modMain::intContentTop, 650);
  EXPECT_EQ(w.lblStepName.Width(), 9690);  // 9685 snapped to whole pixels
  // (14400 - 7995) / 2 = 3202.5 is 213.5 pixels, kept as 214; the written
  // height would have given 3200, that is 213 pixels.
  EXPECT_EQ(w.Top(), 3210);
  EXPECT_EQ(w.cmdNext.Left(), 10005.0f / 2 - 2055.0f / 2);
}

TEST(CreateMainWindow, TheWindowAsDesigned) {
  WizardHarness h;
  modMain::CreateMainWindow();
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(w.Caption(), u"Формирование пояснительной записки к дипломному проекту");
  EXPECT_EQ(w.BorderStyle(), forms::vbFixedSingle);
  EXPECT_FALSE(w.MinButton());
  EXPECT_FALSE(w.MaxButton());
  EXPECT_TRUE(w.ControlBox());
  EXPECT_FALSE(w.Icon().Empty());
  EXPECT_EQ(w.lblStepName.Font(), (forms::Font{u"Times New Roman", 14.25f, 700, 204}));
  EXPECT_EQ(w.lblStepName.Alignment(), forms::vbCenter);
  EXPECT_EQ(w.lblStepName.BackStyle(), forms::vbTransparent);
  EXPECT_EQ(w.lblStepDescription.Font(), (forms::Font{u"Times New Roman", 12, 400, 204}));
  EXPECT_TRUE(w.lblStepDescription.WordWrap());
  EXPECT_EQ(w.lblStepDescription.BackStyle(), forms::vbTransparent);
  EXPECT_EQ(w.lblKey(0).Font(), (forms::Font{u"Times New Roman", 12, 400, 204}));
  EXPECT_EQ(w.lblKey(0).Alignment(), forms::vbRightJustify);
  EXPECT_EQ(w.lblKey(0).Height(), 330);
  EXPECT_EQ(w.txtValue(0).Font(), (forms::Font{u"Times New Roman", 9.75f, 400, 204}));
  EXPECT_EQ(w.txtValue(0).Height(), 330);
  EXPECT_EQ(w.optIntroduction(0).Height(), 350);
  EXPECT_EQ(w.optIntroduction(0).Container(), &w.fraIntroduction);
  EXPECT_EQ(w.optIntroduction(0).Font(), w.Font());
  EXPECT_EQ(w.cmdNext.Font(), (forms::Font{u"MS Sans Serif", 9.75f, 700, 204}));
  EXPECT_EQ(w.cmdNext.Caption(), u"Далее");
  for (forms::Control* c :
       {static_cast<forms::Control*>(&w.fraIntroduction), static_cast<forms::Control*>(&w.optIntroduction(0)),
        static_cast<forms::Control*>(&w.lblKey(0)), static_cast<forms::Control*>(&w.txtValue(0))})
    EXPECT_FALSE(c->Visible());
}

TEST(ShowWelcomeStep, TheDescriptionFillsTheContentArea) {
  WizardHarness h;
  modMain::CreateMainWindow();
  modMain::ShowWelcomeStep();
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(modMain::intStep, 1);
  EXPECT_EQ(w.lblStepName.Caption(), u"Приветствуем");
  EXPECT_EQ(w.lblStepDescription.Caption(), content::WelcomeDescription());
  EXPECT_EQ(w.lblStepDescription.Height(), 6300);  // not the length estimate
  EXPECT_EQ(w.lblStepDescription.Width(), 9700);
  EXPECT_EQ(w.lblStepDescription.Top(), 650);
  EXPECT_EQ(w.lblStepDescription.Left(), 100);
  EXPECT_TRUE(w.lblStepDescription.Visible());
  EXPECT_TRUE(w.cmdNext.Visible());
  EXPECT_EQ(w.cmdNext.Caption(), u"Далее");
  EXPECT_FALSE(w.fraIntroduction.Visible());
  EXPECT_EQ(w.lblKey.Count(), 1);
  EXPECT_EQ(w.optIntroduction.Count(), 1);
}

}  // namespace
