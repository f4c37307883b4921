#pragma once
// Step 18: the closing page, and the hand-over of the finished document.
#include "platform/runtime/integer.h"

namespace modMain {

inline constexpr rt::Integer kFinalStep = 18;

void ShowFinalStep();
// Word's selection to the start of the document, Word visible, the wizard ended.
void HandOverDocument();

}  // namespace modMain
