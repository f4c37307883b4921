#pragma once
// Pasting the engine's own copy: the fragment goes into the story at the
// selection, and the parts it needs come into the destination package.
//
// A whole story pasted into a blank document leaves no extra empty paragraph:
// the blank document's one paragraph takes the last pasted one's place.
// Into a blank document (nothing but its final paragraph mark) a paste brings
// the source's look whole: its styles, numbering, theme and fonts replace the
// blank ones, and the settings that change the page (mirrored margins, odd and
// even headers, tab stops, hyphenation) come along. Into a document with
// content, the destination's styles win where both have one and only the
// missing styles and lists are added, with list ids renumbered.
// Headers, footers, pictures and other parts the fragment refers to by
// relationship are copied under free names with fresh relationship ids, and a
// whole-story paste gives the destination's last section the source's page
// setup, headers and footers.
#include "platform/word/server/internal/rich_copy.h"

namespace word::server {

class Document;

// The selection is replaced; afterwards it is an insertion point after the pasted content.
void PasteRichCopy(Document& destination, const RichCopy& copy);

}  // namespace word::server
