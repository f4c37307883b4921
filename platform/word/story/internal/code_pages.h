#pragma once
// The single-byte code pages Word's numeric caret codes refer to.
#include <cstdint>

namespace word::story::detail {

// ^0nnn: a Windows ANSI code (Western, windows-1252).
char16_t FromAnsi(uint8_t code);
// ^nnn from 128 up: an OEM code (the DOS Latin US page, 437).
char16_t FromOem(uint8_t code);

}  // namespace word::story::detail
