#pragma once
// A placeholder: the fixed word of the template that an answer replaces, and
// how the replacing text is made.
#include <string>

namespace content {

enum class ReplacementForm {
  kTyped,    // the text box's text, exactly as typed
  kPhrase,   // the chosen caption followed by a carriage return
  kHeading,  // the chosen caption alone
};

struct Placeholder {
  std::u16string Text;
  ReplacementForm Form;
};

}  // namespace content
