#pragma once
// Where the marks of a tab leader stand between the tab's two ends.
#include <algorithm>
#include <cmath>

namespace word::view {

struct LeaderMarks {
  double first_x = 0;  // where the first mark starts; each next one a mark's width on
  int count = 0;
};

// Marks `step` wide on a grid of their own width, so that the leaders of lines one under the
// other line up: the first starts at least half a mark past `left`, the last ends at least
// half a mark before `right`.
inline LeaderMarks PlaceLeaderMarks(double left, double right, double step) {
  if (!(step > 0)) return {};
  const double first_x = std::ceil((left + step / 2) / step) * step;
  const double room = (right - step / 2 - first_x) / step;  // marks that fit from first_x on
  if (!(room >= 1)) return {first_x, 0};
  return {first_x, static_cast<int>(std::min(std::floor(room), 1e6))};
}

}  // namespace word::view
