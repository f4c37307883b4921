#pragma once
// Footnotes, endnotes and comments: the notes of their parts and the story's references to
// them, matched by w:id.
#include <cstdint>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class NoteKind : uint8_t { kFootnote, kEndnote, kComment };

// The elements below `root` that refer to a note of `kind`: w:footnoteReference;
// w:endnoteReference; w:commentRangeStart, w:commentRangeEnd and w:commentReference.
std::vector<pugi::xml_node> NoteReferences(const Names& names, const pugi::xml_node& root, NoteKind kind);
// The notes (w:footnote, w:endnote, w:comment) of a notes part's root.
std::vector<pugi::xml_node> NotesOf(const Names& names, const pugi::xml_node& part_root, NoteKind kind);
// The w:id of a note or of a reference to one, or an empty attribute.
pugi::xml_attribute NoteId(const Names& names, const pugi::xml_node& note_or_reference);
// Sets the w:id of a note, adding it when the note has none.
void SetNoteId(Names& names, pugi::xml_node note, std::string_view id);
// True for a separator or continuation note (a w:type other than "normal"), which a notes part
// starts with.
bool IsSpecialNote(const Names& names, const pugi::xml_node& note);
// True when `node` is a reference to a note of `kind` (for comments: any of its three marks).
bool IsNoteReference(const Names& names, const pugi::xml_node& node, NoteKind kind);

}  // namespace word::wml
