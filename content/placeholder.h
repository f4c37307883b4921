#pragma once
// A placeholder: the fixed word of the template that an answer replaces, and
// how the replacing text is made.
#include <string>

namespace content {

enum class ReplacementForm {
  Typed,    // the text box's text, exactly as typed
  Phrase,   // the chosen caption followed by a carriage return
  Heading,  // the chosen caption alone
};

struct Placeholder {
  std::u16string Text;
  ReplacementForm Form;
};

}  // namespace content
