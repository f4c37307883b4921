#pragma once
// Bounds that keep a hostile file from exhausting memory or time. Checked against the sizes
// a zip declares before anything is inflated, and again against the bytes actually inflated.
#include <cstdint>

namespace word::package {

struct Limits {
  uint64_t max_file_size = 256ull << 20;           // the .docx file itself
  uint64_t max_total_uncompressed = 1ull << 30;    // all parts together
  uint64_t max_part_size = 512ull << 20;           // one part
  uint64_t max_parts = 20000;                      // zip entries
  uint64_t max_compression_ratio = 200;            // uncompressed : compressed, per part ...
  uint64_t ratio_floor = 1ull << 20;               // ... for parts larger than this
  // An XML part parsed into a DOM (pugixml needs many times the text's size for its nodes).
  uint64_t max_xml_part_size = 64ull << 20;
};

}  // namespace word::package
