// Control properties: option groups, text boxes, fonts, labels that fit their caption.
#include <gtest/gtest.h>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;
using testing::TestForm;

class Controls : public ::testing::Test {
 protected:
  HeadlessView view;
  std::shared_ptr<TestForm> form = New<TestForm>();
};

// Option buttons on the form are one group, those in the frame another.
TEST_F(Controls, OneOptionGroupPerContainer) {
  TestForm& f = *form;
  struct Step {
    OptionButton* selected;
    std::vector<bool> expected;  // formA, formB, frameA, frameB, choice0
  };
  const std::vector<Step> steps = {
      {&f.optFormA, {true, false, false, false, false}}, {&f.optFrameA, {true, false, true, false, false}},
      {&f.optFormB, {false, true, true, false, false}},  {&f.optChoice(0), {false, true, false, false, true}},
      {&f.optFrameB, {false, true, false, true, false}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].selected->SetValue(true);
    const std::vector<bool> actual = {f.optFormA.Value(), f.optFormB.Value(), f.optFrameA.Value(), f.optFrameB.Value(),
                                      f.optChoice(0).Value()};
    EXPECT_EQ(actual, steps[i].expected);
  }
}

TEST_F(Controls, MovingAnOptionToAnotherContainerMovesItToThatGroup) {
  form->optFormA.SetValue(true);
  form->optFrameA.SetValue(true);
  form->optFormB.SetContainer(form->fraGroup);
  form->optFormB.SetValue(true);
  EXPECT_TRUE(form->optFormA.Value());
  EXPECT_FALSE(form->optFrameA.Value());
}

TEST_F(Controls, SelectingRaisesClickOnceAndClearingRaisesNothing) {
  int clicks = 0;
  form->optFrameA.Click = [&] { ++clicks; };
  form->Show();
  form->optFrameA.SetVisible(true);
  view.Select(form->optFrameA);
  EXPECT_TRUE(form->optFrameA.Value());
  view.Click(form->optFrameA);
  form->optFrameA.SetValue(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(form->optFrameA.Value());
}

TEST_F(Controls, TypingChangesTheText) {
  int changes = 0;
  form->txtName.Change = [&] { ++changes; };
  form->Show();
  form->txtName.SetText(u"");
  view.Type(form->txtName, u" Мир ");
  EXPECT_EQ(form->txtName.Text(), u" Мир ") << "kept exactly as typed";
  view.ReplaceText(form->txtName, u"2009");
  EXPECT_EQ(form->txtName.Text(), u"2009");
  EXPECT_EQ(changes, 1 + 5 + 1);
}

TEST_F(Controls, TheUserCannotClickWhatIsNotOnScreen) {
  EXPECT_THROW(view.Click(form->cmdGo), std::logic_error) << "form hidden";
  form->Show();
  form->cmdGo.SetVisible(false);
  EXPECT_THROW(view.Click(form->cmdGo), std::logic_error);
  form->fraGroup.SetVisible(false);
  EXPECT_THROW(view.Select(form->optFrameA), std::logic_error) << "inside a hidden frame";
  EXPECT_TRUE(form->events.size() == 1);
}

TEST_F(Controls, FrameClickIsTheFramesOwn) {
  form->Show();
  view.Click(form->fraGroup);
  view.Click(form->optFrameA);
  view.Click(form->cmdGo);
  EXPECT_EQ(form->events, (std::vector<std::string>{"Form_Load", "fraGroup_Click", "cmdGo_Click"}));
}

TEST_F(Controls, BoldAndWeight) {
  Font font;
  EXPECT_FALSE(font.Bold());
  form->lblTitle.SetFontBold(true);
  EXPECT_EQ(form->lblTitle.Font().Weight, 700);
  EXPECT_TRUE(form->lblTitle.Font().Bold());
  form->lblTitle.SetFontWeight(551);
  EXPECT_TRUE(form->lblTitle.Font().Bold());
  form->lblTitle.SetFontWeight(550);
  EXPECT_FALSE(form->lblTitle.Font().Bold());
  form->lblTitle.SetFontBold(false);
  EXPECT_EQ(form->lblTitle.Font().Weight, 400);
}

// Without snapping sizes stay as written; with it they read back in whole
// pixel heights (72 / 96 pt steps at 15 twips per pixel).
TEST_F(Controls, FontSizeReadsBackInWholePixels) {
  struct Case {
    float written, snapped;
  };
  view.SetSnapToPixels(true);
  for (const Case c : {Case{8, 8.25f}, Case{8.25f, 8.25f}, Case{9.75f, 9.75f}, Case{10, 9.75f}, Case{12, 12},
                       Case{14, 14.25f}, Case{32.25f, 32.25f}}) {
    SCOPED_TRACE(c.written);
    form->lblTitle.SetFontSize(c.written);
    EXPECT_FLOAT_EQ(form->lblTitle.Font().Size, c.snapped);
  }
  view.SetSnapToPixels(false);
  form->lblTitle.SetFontSize(10);
  EXPECT_FLOAT_EQ(form->lblTitle.Font().Size, 10);
}

// An auto-size label fits its caption when it changes at run time, keeping
// the edge that its alignment names.
TEST_F(Controls, AutoSizeKeepsTheAlignedEdge) {
  struct Case {
    int16_t alignment;
    float left;
  };
  // 8.25 pt: 82.5 twips per character in the headless view; 4 characters = 330.
  for (const Case c : {Case{vbLeftJustify, 1000}, Case{vbRightJustify, 1000 + 1000 - 330},
                       Case{vbCenter, 1000 + (1000 - 330) / 2.f}}) {
    SCOPED_TRACE(c.alignment);
    Label& label = form->lblTitle;
    label.Move(1000, 500, 1000, 100);
    label.SetAlignment(c.alignment);
    label.SetAutoSize(true);  // fits "Title" already
    label.SetAutoSize(false);
    label.Move(1000, 500, 1000, 100);
    label.SetAutoSize(true);
    label.SetCaption(u"abcd");
    EXPECT_FLOAT_EQ(label.Width(), 330);
    EXPECT_FLOAT_EQ(label.Height(), 8.25f * 24);
    EXPECT_FLOAT_EQ(label.Left(), c.left);
    label.SetAutoSize(false);
  }
}

TEST_F(Controls, AutoSizeWithWordWrapKeepsTheWidthAndGrowsDown) {
  Label& label = form->lblTitle;
  label.Move(0, 0, 82.5f * 10, 100);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption(u"aaaa bbbb cccc");  // two lines of at most 10 characters
  EXPECT_FLOAT_EQ(label.Width(), 825);
  EXPECT_FLOAT_EQ(label.Height(), 2 * 8.25f * 24);
}

TEST_F(Controls, DesignTimeSizesAreNotRefitted) {
  struct AutoLabel : Form {
    Label lbl;
    void Design() override {
      lbl.Move(5970, 2700, 885, 285);
      lbl.SetAutoSize(true);
      lbl.SetCaption(u"Version");
    }
  };
  auto f = New<AutoLabel>();
  EXPECT_EQ(f->lbl.Width(), 885);
  f->lbl.SetCaption(u"Version 1.0.0");
  EXPECT_FLOAT_EQ(f->lbl.Width(), 13 * 82.5f);
  EXPECT_FLOAT_EQ(f->lbl.Left(), 5970) << "left-aligned: the left edge stays";
}

TEST_F(Controls, ContainerMustBeOnTheSameFormAndNotInsideItself) {
  auto other = New<TestForm>();
  EXPECT_THROW(form->cmdGo.SetContainer(other->fraGroup), std::logic_error);
  EXPECT_THROW(form->fraGroup.SetContainer(form->fraGroup), std::logic_error);
}

}  // namespace
}  // namespace forms
