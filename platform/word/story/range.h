#pragma once
// A stretch of the main story between two character positions, as Word's Range.Start and
// Range.End: positions count UTF-16 units of the story's character stream from 0.
#include <cstdint>

namespace word::story {

using Position = int32_t;

struct Range {
  Position start = 0;
  Position end = 0;

  bool Collapsed() const { return start == end; }
  Position Length() const { return end - start; }
  friend bool operator==(const Range&, const Range&) = default;
};

// Word's WdCollapseDirection: wdCollapseStart is 1, wdCollapseEnd is 0.
enum class CollapseDirection { kEnd = 0, kStart = 1 };

}  // namespace word::story
