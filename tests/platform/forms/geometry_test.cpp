// Twips, pixel snapping, outer size versus client size, and the screen.
#include <gtest/gtest.h>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;

struct Window : Form {
  CommandButton cmdNext;
  Label lblStepName;
  void Design() override {
    SetCaption(u"Main");
    SetBorderStyle(vbFixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    cmdNext.Move(2880, 5280, 2055, 500);
    lblStepName.Move(480, 120, 6135, 255);
  }
};

// The main window's sizing and centring, computed from values read back.
TEST(Geometry, MainWindowWorkedExample) {
  HeadlessView view;
  view.SetScreenSize(19200, 14400);
  view.SetFrameMetrics(FrameMetrics{50, 350, 50, 50});
  auto f = New<Window>();
  f->SetHeight(8000);
  f->SetWidth(10000);
  f->SetTop((Screen.Height() - f->Height()) / 2);
  f->SetLeft((Screen.Width() - f->Width()) / 2);
  f->cmdNext.SetHeight(450);
  f->cmdNext.SetTop(f->ScaleHeight() - f->cmdNext.Height() - 100);
  f->cmdNext.SetLeft(f->Width() / 2 - f->cmdNext.Width() / 2);
  EXPECT_EQ(f->Height(), 8000);
  EXPECT_EQ(f->Width(), 10000);
  EXPECT_EQ(f->ScaleHeight(), 7600);
  EXPECT_EQ(f->ScaleWidth(), 9900);
  EXPECT_EQ(f->Top(), 3200);
  EXPECT_EQ(f->Left(), 4600);
  EXPECT_EQ(f->cmdNext.Top(), 7050);
  EXPECT_EQ(f->cmdNext.Left(), 3972.5f) << "no snapping: half twips stay";
}

TEST(Geometry, NegativeAndHalfPositionsAreKeptWithoutSnapping) {
  HeadlessView view;
  view.SetScreenSize(9600, 7201);
  view.SetFrameMetrics(FrameMetrics{50, 350, 50, 50});
  auto f = New<Window>();
  f->SetHeight(8000);
  f->SetWidth(10000);
  f->SetTop((Screen.Height() - f->Height()) / 2);
  f->SetLeft((Screen.Width() - f->Width()) / 2);
  EXPECT_EQ(f->Top(), -399.5f);
  EXPECT_EQ(f->Left(), -200);
}

// Written positions and sizes are kept in whole pixels, rounded to nearest.
TEST(Geometry, SnappingTable) {
  struct Case {
    float tpp;
    float written;
    float read_back;
  };
  const Case cases[] = {
      {15, 100, 105}, {15, 97, 90},  {15, 1000, 1005},    {15, 3972.5f, 3975}, {15, -200, -195}, {15, 7.4f, 0},
      {15, 7.5f, 15}, {12, 100, 96}, {10, 3972.5f, 3970}, {7.5f, 100, 97.5f},  {15, 2055, 2055}, {15, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tpp << " " << c.written);
    HeadlessView view;
    view.SetTwipsPerPixel(c.tpp, c.tpp);
    view.SetSnapToPixels(true);
    auto f = New<Window>();
    f->cmdNext.SetLeft(c.written);
    f->cmdNext.SetTop(c.written);
    EXPECT_FLOAT_EQ(f->cmdNext.Left(), c.read_back);
    EXPECT_FLOAT_EQ(f->cmdNext.Top(), c.read_back);
    if (c.written >= 0) {
      f->cmdNext.SetWidth(c.written);
      f->cmdNext.SetHeight(c.written);
      EXPECT_FLOAT_EQ(f->cmdNext.Width(), c.read_back);
      EXPECT_FLOAT_EQ(f->cmdNext.Height(), c.read_back);
    }
    f->SetLeft(c.written);
    EXPECT_FLOAT_EQ(f->Left(), c.read_back);
  }
}

TEST(Geometry, SnappedOuterSizeIsWholePixelsOfClientPlusFrame) {
  HeadlessView view;
  view.SetSnapToPixels(true);  // classic metrics: fixed single = 3 px border, 19 px caption
  auto f = New<Window>();
  f->SetHeight(7995);
  f->SetWidth(10007);
  EXPECT_EQ(f->Height(), 7995);  // 533 px
  EXPECT_EQ(f->ScaleHeight(), 7995 - 25 * 15);
  EXPECT_EQ(f->Width(), 10005);  // 667 px
  EXPECT_EQ(f->ScaleWidth(), 10005 - 6 * 15);
}

TEST(Geometry, FrameFollowsTheWindowStyle) {
  struct Case {
    int16_t border_style;
    std::u16string caption;
    bool control_box;
    float frame_width, frame_height;  // twips, classic metrics
  };
  const Case cases[] = {
      {vbSizable, u"x", true, 8 * 15, 27 * 15},
      {vbFixedSingle, u"x", true, 6 * 15, 25 * 15},
      {vbFixedDouble, u"x", true, 6 * 15, 25 * 15},
      {vbFixedDouble, u"", false, 6 * 15, 6 * 15},  // no title bar at all
      {vbFixedDouble, u"", true, 6 * 15, 25 * 15},  // the control box needs one
      {vbBSNone, u"x", true, 0, 0},
  };
  HeadlessView view;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border_style);
    struct Styled : Form {
      void Design() override { SetClientWidth(7380), SetClientHeight(4245); }
    };
    auto f = New<Styled>();
    f->SetBorderStyle(c.border_style);
    f->SetCaption(c.caption);
    f->SetControlBox(c.control_box);
    EXPECT_EQ(f->ScaleWidth(), 7380);
    EXPECT_EQ(f->ScaleHeight(), 4245);
    EXPECT_EQ(f->Width() - f->ScaleWidth(), c.frame_width);
    EXPECT_EQ(f->Height() - f->ScaleHeight(), c.frame_height);
  }
}

TEST(Geometry, NegativeControlSizesAreRefused) {
  HeadlessView view;
  auto f = New<Window>();
  for (const auto& write :
       std::vector<std::function<void()>>{[&] { f->cmdNext.SetWidth(-1); }, [&] { f->cmdNext.SetHeight(-0.5f); },
                                          [&] { f->cmdNext.Move(0, 0, 10, -10); }}) {
    try {
      write();
      ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& e) {
      EXPECT_EQ(e.Number(), 380);
      EXPECT_EQ(e.Description(), u"Invalid property value");
    }
  }
  EXPECT_EQ(f->cmdNext.Height(), 500) << "unchanged";
  f->cmdNext.SetLeft(-300);  // positions may be negative
  EXPECT_EQ(f->cmdNext.Left(), -300);
}

TEST(Geometry, ScreenComesFromTheView) {
  HeadlessView view;
  view.SetScreenSize(9600, 7200);
  view.SetTwipsPerPixel(12, 12);
  EXPECT_EQ(Screen.Width(), 9600);
  EXPECT_EQ(Screen.Height(), 7200);
  EXPECT_EQ(Screen.TwipsPerPixelX(), 12);
  EXPECT_EQ(Screen.TwipsPerPixelY(), 12);
}

}  // namespace
}  // namespace forms
