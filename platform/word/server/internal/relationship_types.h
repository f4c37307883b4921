#pragma once
// Which relationship kinds (package::RelationshipKind) a document has as a whole.
#include <string_view>

namespace word::server {

// Parts that belong to the document as a whole and are reached by type, not by
// an id in the body: a copy takes them along, a paste merges them.
bool IsDocumentWideKind(std::string_view kind);

}  // namespace word::server
