#include "platform/runtime/utf16.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The top bit of each 16-bit lane of `x` set where that lane is not zero.
uint64_t NonZeroLanes(uint64_t x) {
  return (((x & 0x7FFF7FFF7FFF7FFFull) + 0x7FFF7FFF7FFF7FFFull) | x) & 0x8000800080008000ull;
}

// Eight bytes of `w` as eight units.
void StoreWidened(char16_t* o, uint64_t w) {
#if defined(__SSE2__)
  const __m128i units = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(w)), _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), units);
#else
  for (size_t k = 0; k < 8; ++k) o[k] = static_cast<char16_t>((w >> (8 * k)) & 0xFF);
#endif
}

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // a lone surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

void AppendFromUtf8(std::u16string& out, std::string_view text) {
  // Every UTF-8 sequence yields at most as many UTF-16 units as it has bytes, so the output
  // is written into room of the input's size and trimmed: this runs over every text of a
  // document, and per-character appends dominated opening one.
  const size_t base = out.size();
  out.resize(base + text.size());
  char16_t* o = out.data() + base;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
#if defined(__SSE2__)
    // Sixteen bytes a step, the same way as the eight-byte steps below.
    while (end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
      if ((high & 1) == 0) {
        const size_t ascii = high == 0 ? 16 : static_cast<size_t>(__builtin_ctz(high));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
        o += ascii;
        p += ascii;
        continue;
      }
      const __m128i pattern = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xC0E0))),
                                              _mm_set1_epi16(static_cast<short>(0x80C0)));
      const __m128i overlong = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001E)), _mm_setzero_si128());
      const unsigned good = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(overlong, pattern)));
      const size_t pairs = good == 0xFFFF ? 8 : static_cast<size_t>(__builtin_ctz(~good)) / 2;
      if (pairs == 0) break;
      const __m128i units = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001F)), 6),
                                         _mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi16(0x003F)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), units);
      o += pairs;
      p += 2 * pairs;
    }
#endif
    // Eight bytes at a time while they are ASCII or two-byte sequences (Cyrillic and the
    // like), the text of nearly every document. Up to eight units are stored at once, more
    // than are valid sometimes: the room left is never less than the bytes left, and the
    // extra units are overwritten or trimmed.
    while (kLittleEndian && end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t high = w & 0x8080808080808080ull;
      if ((high & 0x80) == 0) {  // ASCII bytes up to the first that is not
        const size_t ascii = high == 0 ? 8 : static_cast<size_t>(__builtin_ctzll(high)) / 8;
        StoreWidened(o, w);
        o += ascii;
        p += ascii;
        continue;
      }
      // Lanes of two bytes: a lead 0xC2-0xDF, then a continuation byte.
      const uint64_t pattern = (w & 0xC0E0C0E0C0E0C0E0ull) ^ 0x80C080C080C080C0ull;
      const uint64_t lead_bits = w & 0x001E001E001E001Eull;  // zero for the overlong 0xC0, 0xC1
      const uint64_t bad = NonZeroLanes(pattern) | (~NonZeroLanes(lead_bits) & 0x8000800080008000ull);
      const size_t pairs = bad == 0 ? 4 : static_cast<size_t>(__builtin_ctzll(bad)) / 16;
      if (pairs == 0) break;
      const uint64_t units = ((w & 0x001F001F001F001Full) << 6) | ((w >> 8) & 0x003F003F003F003Full);
      std::memcpy(o, &units, 8);  // four little-endian units
      o += pairs;
      p += 2 * pairs;
    }
    if (p >= end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      *o++ = b;
      ++p;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      *o++ = static_cast<char16_t>(kReplacement);
      ++p;
      continue;
    }
    bool ok = end - p > extra;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (p[k] & 0x3F);
    }
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      *o++ = static_cast<char16_t>(kReplacement);
      ++p;
      continue;
    }
    if (c < 0x10000) {
      *o++ = static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    p += extra + 1;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  AppendFromUtf8(out, text);
  return out;
}

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = LowerAscii(c);
  return out;
}

std::u16string LastCyrillicLine(std::u16string_view text, std::u16string_view skip) {
  std::u16string_view found;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = text.substr(start, end - start);
    bool cyrillic = false;
    for (char16_t c : line) cyrillic = cyrillic || (c >= 0x0400 && c <= 0x04FF);
    if (cyrillic && (skip.empty() || line.find(skip) == std::u16string_view::npos)) found = line;
    start = end + 1;
  }
  return std::u16string(found);
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::u16string DecimalString(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace rt
