#pragma once
// The step on screen, which the main window's Unload event and EndWizard test
// and every show procedure sets.
#include "content/step_numbers.h"
#include "platform/runtime/integer.h"

namespace modMain {

// 1 to 18 (0 until the welcome step is shown). Only the show procedures write
// it, each as its very first action.
extern rt::Integer intStep;

}  // namespace modMain
