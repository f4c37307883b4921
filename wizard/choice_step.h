#pragma once
// Steps 3 to 17: a frame of option buttons, one per stock text. One pair of
// procedures serves all fifteen steps; the step's StepContent record, its
// placeholder and the placeholder's form make the difference.
#include "platform/runtime/integer.h"

namespace modMain {

// Unloads what the previous step loaded, sets the header and loads the options.
void ShowChoiceStep(rt::Integer step);
// Writes the selected caption (with a carriage return for a phrase, alone for a
// heading; the empty text when nothing is selected) at the step's placeholder.
void CollectChoiceStep(rt::Integer step);

// How many option buttons a choice step loads.
rt::Integer OptionCount(rt::Integer step);
// Unloads the option buttons a choice step loaded, leaving element 0.
void UnloadOptions(rt::Integer step);

}  // namespace modMain
