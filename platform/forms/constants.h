#pragma once
// The toolkit's numeric constants under their usual names.
#include <cstdint>

namespace forms {

// MsgBox buttons, icons, default button.
inline constexpr int16_t vbOKOnly = 0;
inline constexpr int16_t vbOKCancel = 1;
inline constexpr int16_t vbAbortRetryIgnore = 2;
inline constexpr int16_t vbYesNoCancel = 3;
inline constexpr int16_t vbYesNo = 4;
inline constexpr int16_t vbRetryCancel = 5;
inline constexpr int16_t vbCritical = 16;
inline constexpr int16_t vbQuestion = 32;
inline constexpr int16_t vbExclamation = 48;
inline constexpr int16_t vbInformation = 64;
inline constexpr int16_t vbDefaultButton1 = 0;
inline constexpr int16_t vbDefaultButton2 = 256;
inline constexpr int16_t vbDefaultButton3 = 512;

// MsgBox answers.
inline constexpr int16_t vbOK = 1;
inline constexpr int16_t vbCancel = 2;
inline constexpr int16_t vbAbort = 3;
inline constexpr int16_t vbRetry = 4;
inline constexpr int16_t vbIgnore = 5;
inline constexpr int16_t vbYes = 6;
inline constexpr int16_t vbNo = 7;

// Mouse pointers.
inline constexpr int16_t vbDefault = 0;
inline constexpr int16_t vbArrow = 1;
inline constexpr int16_t vbIbeam = 3;
inline constexpr int16_t vbHourglass = 11;
inline constexpr int16_t vbArrowHourglass = 13;

// Form BorderStyle.
inline constexpr int16_t vbBSNone = 0;
inline constexpr int16_t vbFixedSingle = 1;
inline constexpr int16_t vbSizable = 2;
inline constexpr int16_t vbFixedDouble = 3;  // "Fixed Dialog"
inline constexpr int16_t vbFixedToolWindow = 4;
inline constexpr int16_t vbSizableToolWindow = 5;

// Label/TextBox Alignment.
inline constexpr int16_t vbLeftJustify = 0;
inline constexpr int16_t vbRightJustify = 1;
inline constexpr int16_t vbCenter = 2;

// Label BackStyle.
inline constexpr int16_t vbTransparent = 0;
inline constexpr int16_t vbOpaque = 1;

// KeyCode of the keys the toolkit itself acts on, and the Shift mask.
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeySpace = 32;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyUp = 38;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDown = 40;
inline constexpr int16_t vbShiftMask = 1;

// QueryUnload's UnloadMode.
inline constexpr int16_t vbFormControlMenu = 0;
inline constexpr int16_t vbFormCode = 1;

}  // namespace forms
