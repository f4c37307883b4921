#pragma once
// Step 2: ten rows of a label and a text box for the title page.
namespace modMain {

void ShowTitleDataStep();
// Writes each box's text, exactly as typed, at the placeholder of its row.
void CollectTitleData();

}  // namespace modMain
