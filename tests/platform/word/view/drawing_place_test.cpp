// Where a floating drawing lies among the rectangles of its page that its position is
// measured from: each kind of relativeFrom, with an offset or an alignment.
#include <gtest/gtest.h>

#include "platform/word/view/drawings.h"

namespace word::view {
namespace {

using wml::Align;
using wml::AxisPosition;
using wml::RelativeFrom;

TEST(DrawingPlaceTest, EachPositionCountsFromItsOwnRectangle) {
  // A sheet of 800 × 1000 pixels, its text 600 wide from 100 and 840 high from 80, the
  // anchor's column 280 wide, its paragraph at 300, its line 320–340, its character at 250.
  PageAreas areas;
  areas.page = QRectF(0, 0, 800, 1000);
  areas.margin = QRectF(100, 80, 600, 840);
  areas.column = QRectF(100, 80, 280, 840);
  areas.paragraph_top = 300;
  areas.line = QRectF(120, 320, 500, 20);
  areas.character_x = 250;
  constexpr double kWidth = 40, kHeight = 20;
  struct {
    const char* name;
    AxisPosition horizontal, vertical;
    QPointF expected;
  } const cases[] = {
      {"offsets from the page",
       {RelativeFrom::kPage, Align::kNone, 1440},
       {RelativeFrom::kPage, Align::kNone, 720},
       {96, 48}},
      {"aligned right and at the foot of the margins",
       {RelativeFrom::kMargin, Align::kRight, 0},
       {RelativeFrom::kMargin, Align::kBottom, 0},
       {660, 900}},
      {"centred in the column, at the paragraph's top",
       {RelativeFrom::kColumn, Align::kCenter, 0},
       {RelativeFrom::kParagraph, Align::kNone, 0},
       {220, 300}},
      {"a negative offset from the paragraph goes above it",
       {RelativeFrom::kColumn, Align::kNone, -150},
       {RelativeFrom::kParagraph, Align::kNone, -1500},
       {90, 200}},
      {"centred in the left margin, at the top of the top margin",
       {RelativeFrom::kLeftMargin, Align::kCenter, 0},
       {RelativeFrom::kTopMargin, Align::kTop, 0},
       {30, 0}},
      {"past the right margin's start, centred in the bottom margin",
       {RelativeFrom::kRightMargin, Align::kNone, 150},
       {RelativeFrom::kBottomMargin, Align::kCenter, 0},
       {710, 950}},
      {"inside and outside margins as on an odd page: the left and the right one",
       {RelativeFrom::kInsideMargin, Align::kLeft, 0},
       {RelativeFrom::kOutsideMargin, Align::kTop, 0},
       {0, 920}},
      {"outside margin aligned outside: the sheet's right edge",
       {RelativeFrom::kOutsideMargin, Align::kOutside, 0},
       {RelativeFrom::kInsideMargin, Align::kInside, 0},
       {760, 0}},
      {"from the anchor's character and line",
       {RelativeFrom::kCharacter, Align::kNone, 300},
       {RelativeFrom::kLine, Align::kBottom, 0},
       {270, 320}},
      {"a vertical kind given across and a horizontal one given down keep the defaults",
       {RelativeFrom::kLine, Align::kNone, 0},
       {RelativeFrom::kColumn, Align::kNone, 0},
       {100, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRectF place = PlaceAmong(areas, c.horizontal, c.vertical, kWidth, kHeight, 96);
    EXPECT_DOUBLE_EQ(place.left(), c.expected.x());
    EXPECT_DOUBLE_EQ(place.top(), c.expected.y());
    EXPECT_DOUBLE_EQ(place.width(), kWidth);
    EXPECT_DOUBLE_EQ(place.height(), kHeight);
  }
}

}  // namespace
}  // namespace word::view
