#pragma once
// The block structure of a story: the document and its body, paragraphs, tables and their
// cells, and the section properties that close a body.
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

bool IsDocument(const Names& names, const pugi::xml_node& node);
bool IsBody(const Names& names, const pugi::xml_node& node);
bool IsParagraph(const Names& names, const pugi::xml_node& node);
bool IsParagraphProperties(const Names& names, const pugi::xml_node& node);
bool IsTable(const Names& names, const pugi::xml_node& node);
bool IsTableCell(const Names& names, const pugi::xml_node& node);
bool IsSectionProperties(const Names& names, const pugi::xml_node& node);

// The body of a w:document root, or an empty node when `root` is no document or has none.
pugi::xml_node DocumentBody(const Names& names, const pugi::xml_node& root);
// The body's own section properties (the last section's), or an empty node.
pugi::xml_node BodySectionProperties(const Names& names, const pugi::xml_node& body);
// Fills the empty `doc` with a w:document whose body holds one empty paragraph (the
// Transitional namespace under the prefix w).
void WriteEmptyDocument(pugi::xml_document& doc);
// Fills the empty `doc` with a w:document holding an empty w:body, both under `prefix` as a
// part already writes it ("w:", or "" for a default namespace), declaring nothing; returns
// the body. For text taken out of another story to be read as a body of its own.
pugi::xml_node WriteDocumentShell(pugi::xml_document& doc, const std::string& prefix);
// A new empty paragraph at the end of the body's blocks, before its section properties.
pugi::xml_node AppendBodyParagraph(Names& names, pugi::xml_node body);

}  // namespace word::wml
