#pragma once
// The wizard's step sequence: intStep and the Next button's dispatch.
#include "platform/runtime/integer.h"

namespace modMain {

// The step on screen, 1 to 18 (0 until the welcome step is shown). Only the
// show procedures write it, each as its very first action.
extern rt::Integer intStep;

// The Click of cmdNext: writes the answer of the step on screen, then builds
// the next step; at step 18 hands the document over. Outside 1..18 does nothing.
void NextStep();

}  // namespace modMain
