#pragma once
// Word's enumerated values as the program passes them (32-bit integers), under
// Word's own names.
#include <cstdint>

namespace modMain::wd {

inline constexpr int32_t wdAlertsNone = 0;
inline constexpr int32_t wdNewBlankDocument = 0;
inline constexpr int32_t wdPasteDefault = 0;
inline constexpr int32_t wdStory = 6;
inline constexpr int32_t wdFindContinue = 1;
inline constexpr int32_t wdCollapseEnd = 0;
inline constexpr int32_t wdCollapseStart = 1;
inline constexpr int32_t wdReplaceOne = 1;

// The longest string Word takes for Find.Text and Replacement.Text.
inline constexpr size_t kLongestFindString = 255;

}  // namespace modMain::wd
