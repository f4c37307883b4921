#pragma once
// The template's placeholders: the fixed words an answer replaces.
#include <array>
#include <string>

#include "content/step_content.h"
#include "platform/runtime/integer.h"

namespace content {

inline constexpr size_t kTitlePageRows = 10;

// How the text that replaces a placeholder is made.
enum class ReplacementForm {
  Typed,    // the text box's text, exactly as typed
  Phrase,   // the chosen caption followed by a carriage return
  Heading,  // the chosen caption alone
};

struct Placeholder {
  std::u16string Text;
  ReplacementForm Form;
};

// Rows 1 to 10 of the title-page step, row 1 first.
const std::array<Placeholder, kTitlePageRows>& TitlePagePlaceholders();

// The placeholder of a choice step; std::out_of_range outside 3..17.
const Placeholder& ChoiceStepPlaceholder(rt::Integer step);

}  // namespace content
