#pragma once
// The main story read unit by unit, in the order and with the positions the
// engine's story gives it (wml/story_text.h), for as far as the window needs:
// the walk stops when asked, so a very long story costs only what is drawn.
#include <functional>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/story_text.h"

namespace word::view {

// Hands each unit of the story of `body` (a paragraph, or a table cell's or
// row's mark) to `visit` with its characters, in reading order; `visit`
// returns whether to go on. Nothing is kept between units, so the walk takes
// the memory of one paragraph however long the story is.
using UnitVisit = std::function<bool(const wml::Unit& unit, std::u16string_view text)>;
void WalkStory(const wml::Names& names, const pugi::xml_node& body, const UnitVisit& visit);

}  // namespace word::view
