#pragma once
// The few large buffers a long document passes through (its inflated main part, the XML tree
// parsed from it, its character stream, the XML and the zip written out) are backed by large
// pages where the system offers them: a fresh process then meets one fault per 2 MiB instead
// of one per 4 KiB, which at 2,000 pages was a quarter of a whole run. Small buffers are left
// alone: a large page costs its whole size once touched, and most documents are short.
#include <cstddef>
#include <string>

namespace word::package {

// What counts as large: a note of some 1,000 pages' main part and up.
inline constexpr size_t kLargeBuffer = size_t{4} << 20;

// Before [data, data + size) is first written, asks for large pages across the part of it
// they can cover. Nothing for buffers smaller than kLargeBuffer, or where there are none.
void AdviseLargePages(void* data, size_t size);

// `buffer` empty with room for `size` characters, advised so when large.
template <typename String>
void ReserveLarge(String& buffer, size_t size) {
  buffer.clear();
  buffer.reserve(size);
  AdviseLargePages(buffer.data(), buffer.capacity() * sizeof(typename String::value_type));
}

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
