#include "platform/word/wml/notes.h"

#include <cstring>

#include "platform/word/wml/walk.h"

namespace word::wml {
namespace {

bool IsReference(const char* local, NoteKind kind) {
  switch (kind) {
    case NoteKind::kFootnote: return std::strcmp(local, "footnoteReference") == 0;
    case NoteKind::kEndnote: return std::strcmp(local, "endnoteReference") == 0;
    case NoteKind::kComment:
      return std::strcmp(local, "commentRangeStart") == 0 || std::strcmp(local, "commentRangeEnd") == 0 ||
             std::strcmp(local, "commentReference") == 0;
  }
  return false;
}

const char* NoteElement(NoteKind kind) {
  switch (kind) {
    case NoteKind::kFootnote: return "footnote";
    case NoteKind::kEndnote: return "endnote";
    case NoteKind::kComment: return "comment";
  }
  return "";
}

}  // namespace

std::vector<pugi::xml_node> NoteReferences(const Names& names, const pugi::xml_node& root, NoteKind kind) {
  std::vector<pugi::xml_node> found;
  ForEachElement(root, [&](pugi::xml_node n) {
    if (const char* local = names.Local(n); local && IsReference(local, kind)) found.push_back(n);
  });
  return found;
}

std::vector<pugi::xml_node> NotesOf(const Names& names, const pugi::xml_node& part_root, NoteKind kind) {
  std::vector<pugi::xml_node> notes;
  for (pugi::xml_node child : part_root.children()) {
    if (names.Is(child, NoteElement(kind))) notes.push_back(child);
  }
  return notes;
}

pugi::xml_attribute NoteId(const Names& names, const pugi::xml_node& note_or_reference) {
  return names.Attribute(note_or_reference, "id");
}

void SetNoteId(Names& names, pugi::xml_node note, std::string_view id) { names.SetAttribute(note, "id", id); }

bool IsSpecialNote(const Names& names, const pugi::xml_node& note) {
  pugi::xml_attribute type = names.Attribute(note, "type");
  return type && std::strcmp(type.value(), "normal") != 0;
}

bool IsNoteReference(const Names& names, const pugi::xml_node& node, NoteKind kind) {
  const char* local = names.Local(node);
  return local && IsReference(local, kind);
}

}  // namespace word::wml
