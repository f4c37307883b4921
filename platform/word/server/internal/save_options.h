#pragma once
// WdSaveOptions, as Close and Quit take them.
#include <cstdint>

namespace word::server {

inline constexpr int32_t kDoNotSaveChanges = 0;
inline constexpr int32_t kSaveChanges = -1;
inline constexpr int32_t kPromptToSaveChanges = -2;

// Error 4608 for anything else.
void CheckSaveOption(int32_t value);

}  // namespace word::server
