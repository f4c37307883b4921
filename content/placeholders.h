#pragma once
// The template's placeholders: the fixed words an answer replaces.
#include <array>
#include <string>

#include "content/placeholder.h"
#include "content/step_content.h"
#include "platform/runtime/integer.h"

namespace content {

inline constexpr size_t kTitlePageRows = 10;

// Rows 1 to 10 of the title-page step, row 1 first.
const std::array<Placeholder, kTitlePageRows>& TitlePagePlaceholders();

// The placeholder of a choice step, as its StepContent record carries it;
// std::out_of_range outside 3..17.
const Placeholder& ChoiceStepPlaceholder(rt::Integer step);

}  // namespace content
