// The layout when the toolkit snaps every written size to whole pixels: each
// formula must use the value read back, halves of an odd content width must
// stay halves until the toolkit rounds them, and the frame's height must follow
// the top the frame really got. At 96 DPI a 3-pixel border makes the content
// width odd (9715); the other views are screens whose pixels turn the
// differences those rules make into whole pixels.
#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::WizardHarness;

struct SnappedView {
  const char* name;
  float twips_per_pixel;
  forms::FrameMetrics frame;
  // What CreateMainWindow leaves.
  float outer_width, outer_height, client_width, client_height, window_left, window_top;
  float next_left, next_top;
  int16_t content_height, content_width, content_top;
  // Step 2: the first two rows, the last, and the two columns.
  float row1_top, row2_top, row10_top, key_width, value_left;
  // Step 3 (274 characters of description): the frame and its options.
  float description_height, frame_top, frame_height, frame_width, option_left, option_width, option2_top;
};

void PrintTo(const SnappedView& view, std::ostream* out) { *out << view.name; }

// One view a row, in the order of the fields above.
// clang-format off
const SnappedView kViews[] = {
    // 10000 x 8000 become 667 x 533 pixels: the outer height read back is 7995,
    // and (14400 - 7995) / 2 = 3202.5 is 213.5 pixels, which the toolkit rounds up.
    {"96dpi", 15, {45, 345, 45, 45}, 10005, 7995, 9915, 7605, 4605, 3210, 3975, 7050, 6305, 9715, 650,
     2400, 2835, 6270, 4755, 5055, 1320, 2070, 4890, 9720, 195, 9420, 750},
    // 4857.5 - 100 is 951.5 pixels and is rounded up; 4857 - 100 would stay at 951.
    {"288dpi", 5, {40, 150, 45, 40}, 10000, 8000, 9915, 7810, 4600, 3200, 3975, 7260, 6510, 9715, 650,
     2400, 2830, 6270, 4760, 5060, 1320, 2070, 5090, 9715, 200, 9415, 750},
    // The frame's written top, 650 + 1323 + 100 = 2073, is kept as 2070; the rows'
    // pitch is the element's 330 read back as 333.
    {"160dpi", 9, {45, 345, 45, 45}, 9999, 8004, 9909, 7614, 4599, 3195, 3978, 7065, 6314, 9709, 650,
     2394, 2826, 6291, 4752, 5058, 1323, 2070, 4896, 9711, 198, 9405, 747},
    // The title label's 450 twips are 37.5 pixels, read back as 456: the content
    // starts at 656.
    {"120dpi", 12, {48, 348, 48, 48}, 9996, 8004, 9900, 7608, 4608, 3204, 3972, 7056, 6296, 9700, 656,
     2412, 2844, 6336, 4752, 5052, 1320, 2076, 4872, 9696, 204, 9396, 744},
};
// clang-format on

class SnappedLayout : public ::testing::TestWithParam<SnappedView> {
 protected:
  void SetUp() override {
    h.view.SetTwipsPerPixel(GetParam().twips_per_pixel, GetParam().twips_per_pixel);
    h.view.SetSnapToPixels(true);
    h.view.SetFrameMetrics(GetParam().frame, dolmet::testing::kDialogFrame);
    ASSERT_EQ(h.Start(), 0);
  }
  WizardHarness h;
};

TEST_P(SnappedLayout, TheMainWindowAndTheMetricsComeFromTheSizesReadBack) {
  const SnappedView& v = GetParam();
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(w.Width(), v.outer_width);
  EXPECT_EQ(w.Height(), v.outer_height);
  EXPECT_EQ(w.ScaleWidth(), v.client_width);
  EXPECT_EQ(w.ScaleHeight(), v.client_height);
  EXPECT_EQ(w.Left(), v.window_left);
  EXPECT_EQ(w.Top(), v.window_top);
  EXPECT_EQ(w.cmdNext.Left(), v.next_left);
  EXPECT_EQ(w.cmdNext.Top(), v.next_top);
  EXPECT_EQ(modMain::intContentHeight, v.content_height);
  EXPECT_EQ(modMain::intContentWidth, v.content_width);
  EXPECT_EQ(modMain::intContentTop, v.content_top);
  EXPECT_EQ(modMain::intLeftMargin, 100);
}

TEST_P(SnappedLayout, TheTitlePageRowsSplitTheOddWidthInHalves) {
  const SnappedView& v = GetParam();
  h.AdvanceTo(2);
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(w.lblKey(1).Top(), v.row1_top);
  EXPECT_EQ(w.txtValue(1).Top(), v.row1_top);
  EXPECT_EQ(w.lblKey(2).Top(), v.row2_top);
  EXPECT_EQ(w.txtValue(2).Top(), v.row2_top);
  EXPECT_EQ(w.lblKey(10).Top(), v.row10_top);
  EXPECT_EQ(w.lblKey(10).Width(), v.key_width);
  EXPECT_EQ(w.txtValue(10).Width(), v.key_width);
  EXPECT_EQ(w.txtValue(10).Left(), v.value_left);
}

TEST_P(SnappedLayout, TheFrameEndsWhereItsTopReadBackLeavesIt) {
  const SnappedView& v = GetParam();
  h.AdvanceTo(3);
  dolmet::frmMain& w = h.Window();
  EXPECT_EQ(w.lblStepDescription.Height(), v.description_height);
  EXPECT_EQ(w.fraIntroduction.Top(), v.frame_top);
  EXPECT_EQ(w.fraIntroduction.Height(), v.frame_height);
  EXPECT_EQ(w.fraIntroduction.Width(), v.frame_width);
  EXPECT_EQ(w.optIntroduction(1).Left(), v.option_left);
  EXPECT_EQ(w.optIntroduction(1).Width(), v.option_width);
  EXPECT_EQ(w.optIntroduction(2).Top(), v.option2_top);
}

INSTANTIATE_TEST_SUITE_P(Views, SnappedLayout, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
