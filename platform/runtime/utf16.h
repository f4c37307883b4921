#pragma once
// UTF-16 strings are the program's strings; UTF-8 is for files, logs and libraries.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Invalid sequences become U+FFFD rather than failing: text from outside is never trusted.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// FromUtf8 appended to `out`, without a string of its own.
void AppendFromUtf8(std::u16string& out, std::string_view text);
// One code point's UTF-8 bytes appended to `out` (the caller gives a valid code point).
void AppendUtf8(std::string& out, char32_t c);

// Case-insensitive comparison of ASCII-only identifiers (member names, class names).
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);
std::u16string AsciiLower(std::u16string_view text);

// The last line of a text (lines end at CR or LF) that holds a Cyrillic
// letter, passing over lines that contain `skip` when it is not empty; empty
// when there is none. Components add a reason in Russian this way to their
// English messages.
std::u16string LastCyrillicLine(std::u16string_view text, std::u16string_view skip = {});

// The bytes of a text in UTF-16, little-endian, as binary formats store names.
std::string Utf16LeBytes(std::u16string_view text);

// Decimal digits of a number, with a leading minus sign only when negative (the runtime's CStr).
std::u16string DecimalString(int64_t value);

}  // namespace rt
