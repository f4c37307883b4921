#pragma once
// Writes one answer into the working document: Word's find-and-replace on the
// current selection replaces the first occurrence of the placeholder.
#include <string>

namespace modMain {

void ReplacePlaceholder(const std::u16string& placeholder, const std::u16string& text);

// The replacement text as Word's Replace With box must be given it so that it
// arrives literally: every caret doubled, since Word reads ^x as a code.
std::u16string LiteralReplacementText(const std::u16string& text);

}  // namespace modMain
