#pragma once
// The wizard's step sequence: the Next button's dispatch on intStep.
#include "main_window/current_step.h"

namespace modMain {

// The Click of cmdNext: writes the answer of the step on screen, then builds
// the next step; at step 18 hands the document over. Outside 1..18 does nothing.
void NextStep();

}  // namespace modMain
