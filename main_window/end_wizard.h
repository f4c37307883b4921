#pragma once
// The end of the wizard: settles Word's fate and unloads the main window.
namespace modMain {

// At step 18 Word stays, visible; before it the working document is discarded
// and Word quits. Errors are suppressed statement by statement.
void EndWizard();

}  // namespace modMain
