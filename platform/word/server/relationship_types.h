#pragma once
// Relationship types by their last segment, so that transitional and strict
// documents are treated alike.
#include <string_view>

namespace word::server {

// "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" -> "styles".
std::string_view RelationshipKind(std::string_view type);

// Parts that belong to the document as a whole and are reached by type, not by
// an id in the body: a copy takes them along, a paste merges them.
bool IsDocumentWideKind(std::string_view kind);

}  // namespace word::server
