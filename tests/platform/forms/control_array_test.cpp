// Control arrays: what Load copies, and the errors of Load, Unload and access.
#include <gtest/gtest.h>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;
using testing::TestForm;

class ControlArrays : public ::testing::Test {
 protected:
  HeadlessView view;
  std::shared_ptr<TestForm> form = New<TestForm>();
};

void ExpectError(const std::function<void()>& action, int32_t number, const std::u16string& text) {
  try {
    action();
    ADD_FAILURE() << "no error " << number;
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), number);
    EXPECT_EQ(e.Description(), text);
  }
}

TEST_F(ControlArrays, LoadCopiesElementZerosCurrentPropertiesButComesHidden) {
  form->Show();
  Label& key0 = form->lblKey(0);
  key0.SetVisible(true);
  key0.SetCaption(u"Changed at run time");
  form->lblKey.Load(3);
  Label& key = form->lblKey(3);
  EXPECT_EQ(key.Index(), 3);
  EXPECT_FALSE(key.Visible());
  EXPECT_EQ(key.Left(), 120);
  EXPECT_EQ(key.Top(), 2880);
  EXPECT_EQ(key.Width(), 2895);
  EXPECT_EQ(key.Height(), 330);
  EXPECT_EQ(key.Caption(), u"Changed at run time") << "current values, not design values";
  EXPECT_EQ(key.Alignment(), vbRightJustify);
  EXPECT_EQ(key.BackStyle(), vbTransparent);
  EXPECT_EQ(key.Font(), (Font{u"Times New Roman", 12, kWeightNormal, kCharsetCyrillic}));
  EXPECT_EQ(key.Container(), nullptr);
  EXPECT_TRUE(view.HasNative(key)) << "a loaded form gets the native at once";

  form->txtValue.Load(1);
  EXPECT_EQ(form->txtValue(1).Text(), u"Text1");
  EXPECT_FALSE(form->txtValue(1).Visible());
}

TEST_F(ControlArrays, LoadedOptionIsUnselectedAndJoinsElementZerosGroup) {
  form->optChoice(0).SetValue(true);
  form->optChoice.Load(1);
  OptionButton& one = form->optChoice(1);
  EXPECT_FALSE(one.Value()) << "one selection per group";
  EXPECT_TRUE(form->optChoice(0).Value());
  EXPECT_EQ(one.Container(), &form->fraGroup);
  one.SetValue(true);
  EXPECT_FALSE(form->optChoice(0).Value());
  EXPECT_FALSE(form->optFrameA.Value());
}

TEST_F(ControlArrays, Errors) {
  form->optChoice.Load(1);
  ExpectError([&] { (void)form->optChoice(2); }, 340, u"Control array element '2' doesn't exist");
  ExpectError([&] { form->optChoice[5].SetCaption(u"x"); }, 340, u"Control array element '5' doesn't exist");
  ExpectError([&] { form->optChoice.Unload(7); }, 340, u"Control array element '7' doesn't exist");
  ExpectError([&] { form->optChoice.Load(1); }, 360, u"Object already loaded");
  ExpectError([&] { form->optChoice.Load(0); }, 360, u"Object already loaded");
  ExpectError([&] { form->optChoice.Unload(0); }, 362, u"Can't unload controls created at design time");
  ExpectError([&] { form->optChoice.Load(-1); }, 341, u"Invalid control array index");
  form->optChoice.Unload(1);
  ExpectError([&] { (void)form->optChoice(1); }, 340, u"Control array element '1' doesn't exist");
  ExpectError([&] { form->optChoice.Unload(1); }, 340, u"Control array element '1' doesn't exist");
}

// The wizard's pattern: load 1..N, unload exactly those, load a different N.
TEST_F(ControlArrays, StepsReloadTheSameIndices) {
  form->Show();
  for (int16_t n : {10, 4, 7}) {
    for (int16_t i = 1; i <= n; ++i) {
      form->optChoice.Load(i);
      form->optChoice(i).SetVisible(true);
    }
    EXPECT_EQ(form->optChoice.Count(), n + 1);
    EXPECT_EQ(form->optChoice.UBound(), n);
    EXPECT_EQ(form->optChoice.LBound(), 0);
    form->optChoice(n).SetValue(true);
    for (int16_t i = 1; i <= n; ++i) {
      OptionButton* gone = &form->optChoice(i);
      form->optChoice.Unload(i);
      EXPECT_FALSE(view.HasNative(*gone));
    }
  }
  EXPECT_EQ(form->optChoice.Count(), 1);
  EXPECT_TRUE(form->optChoice.Exists(0));
  EXPECT_EQ(form->Controls().size(), 12u) << "no stray controls";
}

TEST_F(ControlArrays, IndicesMayHaveGaps) {
  form->lblKey.Load(32767);
  form->lblKey.Load(5);
  EXPECT_EQ(form->lblKey.UBound(), 32767);
  EXPECT_EQ(form->lblKey.Count(), 3);
  EXPECT_FALSE(form->lblKey.Exists(4));
}

}  // namespace
}  // namespace forms
