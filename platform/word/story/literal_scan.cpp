#include "platform/word/story/internal/literal_scan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DOLMET_SCAN_AVX2 1
#endif

namespace word::story::detail {

std::pair<size_t, size_t> ChooseAnchors(AnchorChoice choice, const std::vector<ScanAnchor>& usable,
                                        std::u16string_view text) {
  if (choice == AnchorChoice::kFirstAndLast || usable.size() == 1) return {0, usable.size() - 1};
  // Units counted by their low byte in four pieces of the text: a collision only makes a
  // rare unit look commoner.
  uint32_t counts[256] = {};
  const size_t n = text.size();
  constexpr size_t kChunk = 128;
  for (size_t part = 0; part < 4; ++part) {
    const size_t begin = n > kChunk ? (n - kChunk) / 4 * part : 0;
    for (size_t i = begin; i < std::min(n, begin + kChunk); ++i) ++counts[text[i] & 0xFF];
  }
  const auto score = [&](const ScanAnchor& a) {
    uint64_t s = 0;
    for (size_t k = 0; k < a.count; ++k) s += counts[a.units[k] & 0xFF];
    return s;
  };
  size_t best = 0, second = 1;
  uint64_t best_score = score(usable[0]), second_score = score(usable[1]);
  if (second_score < best_score) {
    std::swap(best, second);
    std::swap(best_score, second_score);
  }
  for (size_t k = 2; k < usable.size(); ++k) {
    const uint64_t s = score(usable[k]);
    if (s < best_score) {
      second = best;
      second_score = best_score;
      best = k;
      best_score = s;
    } else if (s < second_score) {
      second = k;
      second_score = s;
    }
  }
  return {best, second};
}

namespace {

bool Holds(const ScanAnchor& a, char16_t c) {
  for (size_t k = 0; k < a.count; ++k) {
    if (a.units[k] == c) return true;
  }
  return false;
}

size_t ScanPlain(const char16_t* t, size_t p, size_t last, const ScanAnchor& a, const ScanAnchor& b) {
  for (; p <= last; ++p) {
    if (Holds(a, t[p + a.offset]) && Holds(b, t[p + b.offset])) return p;
  }
  return kNoCandidate;
}

// The vector kernels pad an anchor's units up to N with its first one.
char16_t UnitOrFirst(const ScanAnchor& a, int k) { return a.units[static_cast<size_t>(k) < a.count ? k : 0]; }

#if defined(__SSE2__)
template <int N>
__m128i EqualsAny128(__m128i x, const __m128i* units) {
  __m128i e = _mm_cmpeq_epi16(x, units[0]);
  for (int k = 1; k < N; ++k) e = _mm_or_si128(e, _mm_cmpeq_epi16(x, units[k]));
  return e;
}

// Eight places per step; the places left at the end go to the plain loop.
template <int N>
size_t ScanSse2(const char16_t* t, size_t p, size_t last, const ScanAnchor& a, const ScanAnchor& b) {
  __m128i ua[N], ub[N];
  for (int k = 0; k < N; ++k) {
    ua[k] = _mm_set1_epi16(static_cast<short>(UnitOrFirst(a, k)));
    ub[k] = _mm_set1_epi16(static_cast<short>(UnitOrFirst(b, k)));
  }
  for (; p + 8 <= last + 1; p += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + a.offset));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + b.offset));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(EqualsAny128<N>(x, ua), EqualsAny128<N>(y, ub))));
    if (mask != 0) return p + static_cast<size_t>(__builtin_ctz(mask)) / 2;
  }
  return ScanPlain(t, p, last, a, b);
}
#endif

#if defined(DOLMET_SCAN_AVX2)
template <int N>
__attribute__((target("avx2"))) inline __m256i EqualsAny256(__m256i x, const __m256i* units) {
  __m256i e = _mm256_cmpeq_epi16(x, units[0]);
  for (int k = 1; k < N; ++k) e = _mm256_or_si256(e, _mm256_cmpeq_epi16(x, units[k]));
  return e;
}

template <int N>
__attribute__((target("avx2"))) inline unsigned Candidates256(const char16_t* t, size_t p, const ScanAnchor& a,
                                                              const ScanAnchor& b, const __m256i* ua,
                                                              const __m256i* ub) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + p + a.offset));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + p + b.offset));
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(EqualsAny256<N>(x, ua), EqualsAny256<N>(y, ub))));
}

// Sixteen places per test. Each step tests two blocks of sixteen before it looks at either
// answer: nearly every block holds no candidate, so this saves a branch for every second one.
template <int N>
__attribute__((target("avx2"))) size_t ScanAvx2(const char16_t* t, size_t p, size_t last, const ScanAnchor& a,
                                                const ScanAnchor& b) {
  __m256i ua[N], ub[N];
  for (int k = 0; k < N; ++k) {
    ua[k] = _mm256_set1_epi16(static_cast<short>(UnitOrFirst(a, k)));
    ub[k] = _mm256_set1_epi16(static_cast<short>(UnitOrFirst(b, k)));
  }
  for (; p + 32 <= last + 1; p += 32) {
    const unsigned m0 = Candidates256<N>(t, p, a, b, ua, ub);
    const unsigned m1 = Candidates256<N>(t, p + 16, a, b, ua, ub);
    if ((m0 | m1) == 0) continue;
    if (m0 != 0) return p + static_cast<size_t>(__builtin_ctz(m0)) / 2;
    return p + 16 + static_cast<size_t>(__builtin_ctz(m1)) / 2;
  }
  for (; p + 16 <= last + 1; p += 16) {
    const unsigned m = Candidates256<N>(t, p, a, b, ua, ub);
    if (m != 0) return p + static_cast<size_t>(__builtin_ctz(m)) / 2;
  }
  return ScanPlain(t, p, last, a, b);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

std::vector<ScanKernel> AvailableScanKernels() {
  std::vector<ScanKernel> kernels{ScanKernel::kPlain};
#if defined(__SSE2__)
  kernels.push_back(ScanKernel::kSse2);
#endif
#if defined(DOLMET_SCAN_AVX2)
  if (HasAvx2()) kernels.push_back(ScanKernel::kAvx2);
#endif
  return kernels;
}

ScanKernel FastestScanKernel() {
  static const ScanKernel fastest = AvailableScanKernels().back();
  return fastest;
}

size_t NextCandidate(ScanKernel kernel, const char16_t* t, size_t from, size_t last, const ScanAnchor& a,
                     const ScanAnchor& b) {
  if (from > last) return kNoCandidate;
  const size_t width = std::max(a.count, b.count);
  switch (kernel) {
#if defined(DOLMET_SCAN_AVX2)
    case ScanKernel::kAvx2:
      return width == 1   ? ScanAvx2<1>(t, from, last, a, b)
             : width == 2 ? ScanAvx2<2>(t, from, last, a, b)
                          : ScanAvx2<4>(t, from, last, a, b);
#endif
#if defined(__SSE2__)
    case ScanKernel::kSse2:
      return width == 1   ? ScanSse2<1>(t, from, last, a, b)
             : width == 2 ? ScanSse2<2>(t, from, last, a, b)
                          : ScanSse2<4>(t, from, last, a, b);
#endif
    default: return ScanPlain(t, from, last, a, b);
  }
}

}  // namespace word::story::detail
