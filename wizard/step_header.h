#pragma once
// The header of steps 2 to 18: the title, and the description with a height
// estimated from its length.
#include <string>

namespace modMain {

// The estimate takes lines of intContentWidth \ 110 characters, 330 twips each.
void SetStepHeader(const std::u16string& title, const std::u16string& description);

}  // namespace modMain
