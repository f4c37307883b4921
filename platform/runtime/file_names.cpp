#include "platform/runtime/file_names.h"

#include "platform/runtime/utf16.h"

namespace rt {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + a byte of 0x80..0xFF: U+DC80..U+DCFF

// The code point of the valid UTF-8 sequence at `at`, and its length; 0 when there is none.
size_t DecodeOne(std::string_view bytes, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t length = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, encoded surrogates and numbers past Unicode are not UTF-8.
  if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::u16string FileNameFromBytes(std::string_view bytes) {
  std::u16string name;
  name.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    char32_t code = 0;
    const size_t length = DecodeOne(bytes, at, code);
    if (length == 0) {
      name.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      name.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      name.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      name.push_back(static_cast<char16_t>(code));
    }
    at += length;
  }
  return name;
}

std::string FileNameToBytes(std::u16string_view name) {
  std::string bytes;
  bytes.reserve(name.size() * 2);
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      AppendUtf8(bytes, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (name[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      bytes.push_back(static_cast<char>(unit - kEscapeBase));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(bytes, 0xFFFD);  // a lone surrogate no byte stands for
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace rt
