#pragma once
// What a Story holds, shared by the files that implement it.
#include <pugixml.hpp>

#include "platform/word/story/stream_index.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/names.h"

namespace word::story {

struct Story::Impl {
  pugi::xml_document doc;
  wml::Names names;  // the document's prefixes: every name read or written goes through it
  pugi::xml_node body;
  detail::StreamIndex index;
  bool indexed = false;
  // The size of the XML last read or written: what the next ToXml reserves.
  mutable size_t xml_size = 0;

  // Splits the run at `position` so a run starts there (nothing to do at a mark).
  void SplitAt(Position position);
  // A placeholder element where text at `position` goes, once runs are split there: after
  // the character before it in its paragraph (`collapsed`), else before the character at it.
  pugi::xml_node PlaceAnchor(Position position, bool collapsed);
  static void RemoveAnchor(pugi::xml_node anchor) { anchor.parent().remove_child(anchor); }

  detail::StreamIndex& Index() {
    if (!indexed) {
      index.Build(names, body);
      // Word's story always ends with a paragraph mark; a body without one (empty, or ending
      // with a table) gets an empty paragraph, as Word gives it on opening.
      if (index.Units().empty() || index.Units().back().kind != detail::UnitKind::kParagraph) {
        pugi::xml_node sect = names.Child(body, "sectPr");
        if (sect) {
          names.InsertChildBefore(body, "p", sect);
        } else {
          names.AppendChild(body, "p");
        }
        index.Build(names, body);
      }
      indexed = true;
    }
    return index;
  }
};

}  // namespace word::story
