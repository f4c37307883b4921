#pragma once
// Bounds that keep a hostile file from exhausting memory or time. Checked against the sizes
// a zip declares before anything is inflated, and again against the bytes actually inflated.
#include <cstdint>

namespace word::package {

struct Limits {
  uint64_t max_file_size = 256ull << 20;           // the .docx file itself
  uint64_t max_total_uncompressed = 512ull << 20;  // all parts together
  uint64_t max_part_size = 512ull << 20;           // one part
  uint64_t max_parts = 20000;                      // zip entries
  // Uncompressed : compressed, for one part and for the whole package against the file's
  // size. Repetitive XML reaches 200:1 honestly, so the ratio only counts above ratio_floor:
  // below it, however well a part compresses, it costs no more than a few megabytes.
  uint64_t max_compression_ratio = 200;
  uint64_t ratio_floor = 4ull << 20;
  // An XML part parsed into a DOM (pugixml needs many times the text's size for its nodes).
  uint64_t max_xml_part_size = 64ull << 20;
  // What pugixml's nodes and attributes for one part may take, estimated from its markup
  // (64 bytes a node, 40 an attribute): a part of millions of tiny elements or attributes
  // stays small as text but not as a tree. The benchmarks' 2,000-page note bounds at 9 MiB,
  // so markup many times as dense as its stays well below.
  uint64_t max_xml_tree_size = 256ull << 20;
  // Namespace declarations in one XML part. A producer declares a few dozen on the root and
  // a few more around each picture or drawing, so a part of ten thousand pictures stays near
  // 40,000; every element, attribute and name read pays for what is declared, and a part
  // declaring hundreds of thousands (a few megabytes of text) is no document anyone wrote.
  uint64_t max_namespace_declarations = 150000;
};

}  // namespace word::package
