#include "platform/word/package/xml_text.h"

#include <cctype>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace word::package::detail {
namespace {

// XML 1.0 allows tab, line feed, carriage return and U+0020 up, surrogates and U+FFFE/U+FFFF
// excepted.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

#if defined(__SSE2__)
// Past the whole 16-byte blocks of plain text from i: printable ASCII other than '&' and
// whole two-byte sequences (U+0080..U+07FF, Cyrillic among them), a sequence may straddle two
// blocks. Each block steps by 16 whatever it holds, so the next load never waits for this
// block's verdict; a lead byte left by the last block passed is handed back to the byte loops.
size_t SkipPlainBlocks(const unsigned char* p, size_t i, size_t n) {
  unsigned carry = 0;  // the last block passed ended with a lead byte
  while (i + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // Bytes compare as signed: 0x20..0x7F are those above 0x1F; with the top bit flipped,
    // lead bytes 0xC2..0xDF become 0x42..0x5F and continuation bytes 0x80..0xBF 0x00..0x3F.
    const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i ascii =
        _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)));
    const __m128i lead =
        _mm_and_si128(_mm_cmpgt_epi8(flipped, _mm_set1_epi8(0x41)), _mm_cmplt_epi8(flipped, _mm_set1_epi8(0x60)));
    const __m128i continuation =
        _mm_and_si128(_mm_cmpgt_epi8(flipped, _mm_set1_epi8(-1)), _mm_cmplt_epi8(flipped, _mm_set1_epi8(0x40)));
    const unsigned a = static_cast<unsigned>(_mm_movemask_epi8(ascii));
    const unsigned l = static_cast<unsigned>(_mm_movemask_epi8(lead));
    const unsigned c = static_cast<unsigned>(_mm_movemask_epi8(continuation));
    // Every continuation byte right after a lead byte, and every lead byte right before a
    // continuation byte (the last one's in the next block).
    if ((a | l | c) != 0xFFFF || c != (((l << 1) | carry) & 0xFFFF)) break;
    carry = l >> 15;
    i += 16;
  }
  return i - carry;
}
#endif

// Past the plain text (printable ASCII other than '&', two-byte sequences) starting at i.
// The vector step only passes over what the byte loops would pass over, and stops before
// anything else, which the byte loops then read.
size_t SkipPlainText(const unsigned char* p, size_t i, size_t n, TextCheckStep step) {
  for (;;) {
#if defined(__SSE2__)
    if (step == TextCheckStep::kSse2) i = SkipPlainBlocks(p, i, n);
#else
    (void)step;
#endif
    const size_t start = i;
    while (i < n && p[i] >= 0x20 && p[i] < 0x80 && p[i] != '&') ++i;
    while (i + 1 < n && p[i] >= 0xC2 && p[i] < 0xE0 && (p[i + 1] & 0xC0) == 0x80) i += 2;
    if (i == start) return i;
  }
}

}  // namespace

std::vector<TextCheckStep> AvailableTextCheckSteps() {
  std::vector<TextCheckStep> steps = {TextCheckStep::kPlain};
#if defined(__SSE2__)
  steps.push_back(TextCheckStep::kSse2);
#endif
  return steps;
}

TextCheckStep FastestTextCheckStep() { return AvailableTextCheckSteps().back(); }

MarkupCounts CountMarkup(std::string_view bytes, TextCheckStep step) {
  MarkupCounts counts;
  size_t i = 0;
#if defined(__SSE2__)
  if (step == TextCheckStep::kSse2) {
    // Each byte of a counter counts its lane's matches (a match compares as -1) for up to 255
    // blocks, then the lanes are summed: no population count, which SSE2 lacks.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= bytes.size()) {
      __m128i tags = zero, equals = zero;
      for (int block = 0; block < 255 && i + 16 <= bytes.size(); ++block, i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        tags = _mm_sub_epi8(tags, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        equals = _mm_sub_epi8(equals, _mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
      }
      const auto sum = [&](__m128i lanes) {
        const __m128i halves = _mm_sad_epu8(lanes, zero);
        return static_cast<uint64_t>(_mm_cvtsi128_si32(halves)) +
               static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
      };
      counts.tags += sum(tags);
      counts.equals += sum(equals);
    }
  }
#else
  (void)step;
#endif
  for (; i < bytes.size(); ++i) {
    counts.tags += bytes[i] == '<';
    counts.equals += bytes[i] == '=';
  }
  return counts;
}

std::string Utf8TextProblem(std::string_view bytes, TextCheckStep step) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    // Markup and ASCII text, and two-byte letters (Cyrillic), make up nearly every part:
    // they are passed over first.
    i = SkipPlainText(p, i, n, step);
    if (i >= n) break;
    const unsigned char b = p[i];
    if (b < 0x80) {
      if (!IsXmlChar(b)) return "control character " + std::to_string(b) + " @" + std::to_string(i);
      if (b == '&' && i + 2 < n && p[i + 1] == '#') {
        const bool hex = p[i + 2] == 'x';
        size_t j = i + (hex ? 3 : 2);
        uint64_t value = 0;
        while (j < n && j - i < 16 && std::isxdigit(p[j]) && (hex || std::isdigit(p[j]))) {
          value = value * (hex ? 16 : 10) +
                  static_cast<uint64_t>(std::isdigit(p[j]) ? p[j] - '0' : (p[j] | 0x20) - 'a' + 10);
          ++j;
        }
        if (j < n && p[j] == ';' && (value > 0x10FFFF || !IsXmlChar(static_cast<uint32_t>(value)))) {
          return "character reference to " + std::to_string(value) + " @" + std::to_string(i);
        }
      }
      ++i;
      continue;
    }
    const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) return "bytes that are not UTF-8 @" + std::to_string(i);
    uint32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return "bytes that are not UTF-8 @" + std::to_string(i);
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || !IsXmlChar(c)) return "bytes that are not UTF-8 text @" + std::to_string(i);
    i += static_cast<size_t>(extra) + 1;
  }
  return "";
}

}  // namespace word::package::detail
