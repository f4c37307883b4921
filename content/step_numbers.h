#pragma once
// The wizard's step numbers: the value intStep holds while a step is on screen.
#include "platform/runtime/integer.h"

namespace content {

inline constexpr rt::Integer kWelcomeStep = 1;
inline constexpr rt::Integer kTitleDataStep = 2;
inline constexpr rt::Integer kFirstChoiceStep = 3;
inline constexpr rt::Integer kLastChoiceStep = 17;
inline constexpr rt::Integer kFinalStep = 18;

}  // namespace content
