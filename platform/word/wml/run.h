#pragma once
// Helpers over runs (w:r) and their text (w:t): the pieces every edit of the story is made of.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace word::wml {

// The run's w:rPr, or an empty node.
pugi::xml_node RunProperties(const pugi::xml_node& run);

// A new empty w:r inserted before `before` (or appended to `parent` when `before` is empty),
// carrying a copy of `properties` (a w:rPr; revision-tracking children are not copied).
pugi::xml_node InsertRun(pugi::xml_node parent, pugi::xml_node before,
                         const pugi::xml_node& properties);

// Appends a w:t with `text` (UTF-16) to `run`, with xml:space="preserve" when the text has
// spaces that a reader could otherwise trim.
pugi::xml_node AppendText(pugi::xml_node run, std::u16string_view text);

// Sets a w:t's text and its xml:space attribute to match.
void SetText(pugi::xml_node t, std::u16string_view text);
std::u16string GetText(const pugi::xml_node& t);

// True for text that needs xml:space="preserve" (leading, trailing or doubled whitespace).
bool NeedsPreserve(std::u16string_view text);

// A run with nothing left but properties (and markup that carries no text), which an edit
// removes rather than leave behind.
bool IsEmptyRun(const pugi::xml_node& run);

}  // namespace word::wml
