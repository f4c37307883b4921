#pragma once
// What a Story holds, shared by the files that implement it.
#include <functional>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/story/internal/stream_index.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/blocks.h"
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
  // The XML is as FromXml read it: no edit has touched it.
  bool unchanged = false;

  // Splits the run at `position` so a run starts there (nothing to do at a mark).
  void SplitAt(Position position);
  // A placeholder element where text at `position` goes, once runs are split there: after
  // the character before it in its paragraph (`collapsed`), else before the character at it.
  pugi::xml_node PlaceAnchor(Position position, bool collapsed);
  static void RemoveAnchor(pugi::xml_node anchor) { anchor.parent().remove_child(anchor); }

  // A copied paragraph to be cut down to unit-local positions [keep_start, keep_end).
  struct Cut {
    const detail::Unit* unit;
    pugi::xml_node copy;
    Position keep_start, keep_end;
  };
  // A fragment holding copies of the blocks of `container` from `first_block` to
  // `last_block` (the body's section properties too for a whole story; nothing when
  // `container` is null, an insertion point). `copied_block` sees each block and its copy,
  // and `cuts`, filled by then, are made in the copy before its fields are balanced.
  Fragment Lift(pugi::xml_node container, pugi::xml_node first_block, pugi::xml_node last_block, bool whole_story,
                const std::function<void(pugi::xml_node, pugi::xml_node)>& copied_block,
                const std::vector<Cut>* cuts = nullptr) const;

  // Word's story always ends with a paragraph mark; a body without one (empty, or ending
  // with a table) gets an empty paragraph, as Word gives it on opening: this one, before the
  // section properties.
  pugi::xml_node AddFinalParagraph() {
    unchanged = false;
    return wml::AppendBodyParagraph(names, body);
  }

  detail::StreamIndex& Index() {
    if (!indexed) {
      index.Build(names, body, xml_size);
      if (index.Units().empty()) {
        AddFinalParagraph();
        index.Build(names, body, xml_size);
      } else if (index.Units().back().kind != detail::UnitKind::kParagraph) {
        index.AppendParagraph(AddFinalParagraph());
      }
      indexed = true;
    }
    return index;
  }
};

}  // namespace word::story
