#pragma once
// Step 18: the closing page, and the hand-over of the finished document.
namespace modMain {

void ShowFinalStep();
// Word's selection to the start of the document, Word visible, the wizard ended.
void HandOverDocument();

}  // namespace modMain
