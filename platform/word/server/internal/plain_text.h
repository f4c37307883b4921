#pragma once
// The plain-text flavour of a copy: what another program receives.
#include <string>

#include "platform/word/story/range.h"

namespace word::story {
class Story;
}

namespace word::server {

// Paragraphs end with CR LF, a table cell with a tab and a row with CR LF; a
// line break becomes LF. Marks that stand for objects (pictures, note and comment
// references) have no text of their own and are left out.
std::u16string PlainTextOf(const story::Story& story, story::Range range);

}  // namespace word::server
