#pragma once
// The first pass of Find's literal search: the next place in a run of UTF-16 units where two
// needle positions both hold a unit that may stand there. A plain loop, and loops that test
// 8 (SSE2) or 16 (AVX2) places at once: with the plain loop alone the program's whole run
// over a 100-page template takes five times as long.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace word::story::detail {

// One needle position and the units that may stand there (more than one when case is
// folded: к and К, k, K and the Kelvin sign).
struct ScanAnchor {
  static constexpr size_t kMaxUnits = 4;
  size_t offset = 0;
  size_t count = 0;
  char16_t units[kMaxUnits] = {};
};

enum class ScanKernel : uint8_t { kPlain, kSse2, kAvx2 };

// The kernels this build can run on this processor, the plain one first.
std::vector<ScanKernel> AvailableScanKernels();
// The fastest of them.
ScanKernel FastestScanKernel();

constexpr size_t kNoCandidate = SIZE_MAX;

// Which two of the needle's usable positions the scan tests. The plain choice is the first
// and the last; the rarest pair in a sample of the text gives fewer candidates to compare in
// full (a long placeholder is anchored on its underscores rather than its vowels), which
// makes the program's whole run some 3 % faster at 100 pages and 4 % at 2,000.
enum class AnchorChoice : uint8_t { kFirstAndLast, kRarestInSample };

// Indexes into `usable` (not empty) of the two anchors to test; the same one twice when it
// holds one. The choice changes what the scan costs, never what Find finds.
std::pair<size_t, size_t> ChooseAnchors(AnchorChoice choice, const std::vector<ScanAnchor>& usable,
                                        std::u16string_view text);

// The first place p in [from, last] where t[p + a.offset] is one of a's units and
// t[p + b.offset] one of b's, or kNoCandidate. Every kernel gives the same answer; each reads
// t only at the places' anchors, so t[last + max(a.offset, b.offset)] must be readable.
size_t NextCandidate(ScanKernel kernel, const char16_t* t, size_t from, size_t last, const ScanAnchor& a,
                     const ScanAnchor& b);

}  // namespace word::story::detail
