#pragma once
// The constant content of one choice step (steps 3 to 17): what the page shows
// and what the student can pick.
#include <string>
#include <vector>

#include "content/placeholder.h"
#include "content/step_numbers.h"
#include "platform/runtime/integer.h"

namespace content {

struct StepContent {
  rt::Integer Step;
  content::Placeholder Placeholder;  // where the answer goes, and whether it is a phrase or a heading
  std::u16string StepName;
  std::u16string StepDescription;
  std::u16string FrameCaption;          // may be empty (step 17)
  std::vector<std::u16string> Phrases;  // Phrases[i - 1] is the caption of optIntroduction(i)
};

// The record of a choice step; std::out_of_range outside 3..17.
const StepContent& StepContentOf(rt::Integer step);

}  // namespace content
