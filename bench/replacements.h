#pragma once
// The 25 replacements of a whole wizard run, with typical answers: what every side of the
// peer comparison writes into the template.
#include <string>
#include <vector>

namespace bench {

struct Replacement {
  std::u16string placeholder;
  std::u16string text;  // a phrase ends in a carriage return: it closes its paragraph
};

// In the order the wizard makes them: the title page's ten rows, then steps 3 to 17.
const std::vector<Replacement>& WizardReplacements();

// The same list as a JSON array of {"placeholder", "text"} objects, for the scripts of the
// other sides.
std::string WizardReplacementsJson();

}  // namespace bench
