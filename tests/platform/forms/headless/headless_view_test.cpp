// The headless view itself: its defaults, its scripted message boxes, its
// text measure and how it plays the user.
#include "platform/forms/headless/headless_view.h"

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/forms/view_events.h"
#include "platform/runtime/utf16.h"

namespace forms::headless {
namespace {

struct Window : Form {
  TextBox txt;
  CommandButton cmd;
  void Design() override {
    SetCaption(u"W");
    txt.Move(0, 0, 1000, 300);
    cmd.Move(0, 400, 1000, 300);
  }
};

// With nothing scripted a box answers with its default button.
TEST(HeadlessView, DefaultAnswers) {
  HeadlessView view;
  struct Case {
    int16_t style;
    int16_t answer;
  };
  const Case cases[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel, vbOK},
      {vbOKCancel | vbDefaultButton2, vbCancel},
      {vbAbortRetryIgnore, vbAbort},
      {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
      {vbYesNoCancel | vbDefaultButton3, vbCancel},
      {vbYesNo | vbQuestion, vbYes},
      {vbYesNo | vbDefaultButton2, vbNo},
      {vbRetryCancel, vbRetry},
      {vbCritical, vbOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(view.ShowMessageBox(u"?", c.style, u""), c.answer);
  }
}

TEST(HeadlessView, ScriptedAnswersAreUsedInOrder) {
  HeadlessView view;
  view.AnswerMessageBox(vbNo);
  view.AnswerMessageBox(vbYes);
  EXPECT_EQ(MsgBox(u"1", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox(u"2", vbYesNo), vbYes);
  EXPECT_EQ(MsgBox(u"3", vbYesNo), vbYes) << "then the default again";
  EXPECT_EQ(view.MessageBoxes().size(), 3u);
  view.ClearMessageBoxes();
  EXPECT_TRUE(view.MessageBoxes().empty());
}

// Half an em per character, 1.2 em per line, greedy wrapping at spaces.
TEST(HeadlessView, MeasureText) {
  HeadlessView view;
  Font font;
  font.Size = 10;  // 100 twips per character, 240 per line
  struct Case {
    std::u16string text;
    float wrap;
    float width, height;
  };
  const Case cases[] = {
      {u"", 0, 0, 240},
      {u"abc", 0, 300, 240},
      {u"aa bb cc", 0, 800, 240},
      {u"aa bb cc", 500, 500, 480},
      {u"aa bb cc", 200, 200, 720},
      {u"abcdefgh", 300, 800, 240},  // a long word keeps its own line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::ToUtf8(c.text) + " / " + std::to_string(c.wrap));
    const TextExtent extent = view.MeasureText(font, c.text, c.wrap);
    EXPECT_FLOAT_EQ(extent.width, c.width);
    EXPECT_FLOAT_EQ(extent.height, c.height);
  }
}

TEST(HeadlessView, ToolWindowsHaveASmallCaption) {
  HeadlessView view;
  EXPECT_FLOAT_EQ(view.Frame(WindowStyle{vbFixedToolWindow, true, true, false, false}).top, (3 + 15) * 15.f);
  EXPECT_FLOAT_EQ(view.Frame(WindowStyle{vbSizableToolWindow, true, true, false, false}).top, (4 + 15) * 15.f);
  view.SetTwipsPerPixel(12, 10);
  const FrameMetrics m = view.Frame(WindowStyle{vbFixedSingle, true, true, true, true});
  EXPECT_FLOAT_EQ(m.left, 3 * 12.f);
  EXPECT_FLOAT_EQ(m.top, 22 * 10.f);
}

TEST(HeadlessView, FrameMetricsByFunction) {
  HeadlessView view;
  view.SetFrameMetrics([](const WindowStyle& style) {
    return style.border_style == vbSizable ? FrameMetrics{1, 2, 3, 4} : FrameMetrics{};
  });
  auto w = New<Window>();
  w->SetClientWidth(1000);
  EXPECT_EQ(w->Width(), 1004);
  w->SetBorderStyle(vbBSNone);
  EXPECT_EQ(w->Width(), 1000);
}

TEST(HeadlessView, TypingStopsWhenAChangeHandlerUnloadsTheForm) {
  HeadlessView view;
  auto w = New<Window>();
  w->Show();
  w->txt.SetText(u"");
  w->txt.Change = [&] {
    if (w->txt.Text().size() == 2) Unload(*w);
  };
  view.Type(w->txt, u"abcdef");
  EXPECT_FALSE(w->IsLoaded());
}

TEST(HeadlessView, NativesFollowLoadAndUnload) {
  HeadlessView view;
  auto w = New<Window>();
  EXPECT_FALSE(view.HasNative(*w));
  w->Show();
  EXPECT_TRUE(view.HasNative(*w));
  EXPECT_TRUE(view.HasNative(w->cmd));
  Unload(*w);
  EXPECT_FALSE(view.HasNative(*w));
  EXPECT_FALSE(view.HasNative(w->cmd));
}

TEST(HeadlessView, InstallsItselfAndRestoresThePreviousView) {
  HeadlessView outer;
  EXPECT_EQ(&CurrentView(), &outer);
  {
    HeadlessView inner;
    EXPECT_EQ(&CurrentView(), &inner);
  }
  EXPECT_EQ(&CurrentView(), &outer);
}

TEST(HeadlessView, EndsWhatATestLeftLoaded) {
  auto w = New<Window>();
  {
    HeadlessView view;
    w->Show();
  }
  EXPECT_FALSE(w->IsLoaded());
}

}  // namespace
}  // namespace forms::headless
