#pragma once
// The largest buffer a long document passes through, the XML tree parsed from its main part
// (pugixml's copy of the text and its node pages, about three times the text), is taken from
// regions backed by large pages where the system offers them: a fresh process then meets one
// fault per 2 MiB there instead of one per 4 KiB. Small parts are left alone: a large page
// costs its whole size once touched, and most documents are short. The other large buffers
// (the inflated part, the stream, the XML written out) stay in small pages: advised too, a
// single run on a loaded machine came out slower, not faster.
#include <cstddef>

namespace word::package {

// What counts as large: a note of some 1,000 pages' main part and up.
inline constexpr size_t kLargeBuffer = size_t{4} << 20;

// While one is alive on a thread, the XML trees parsed there from parts of at least
// kLargeBuffer bytes take their memory (pugixml's copy of the text and its node pages) from
// regions advised for large pages, each region given back once the last tree in it is freed.
// ParseXml opens one for such a part; nothing else needs to.
class LargeTreeScope {
 public:
  // `expected` bytes of tree are expected (more are taken from further regions).
  explicit LargeTreeScope(size_t expected);
  ~LargeTreeScope();
  LargeTreeScope(const LargeTreeScope&) = delete;
  LargeTreeScope& operator=(const LargeTreeScope&) = delete;

 private:
  void* previous_;
};

}  // namespace word::package
