#pragma once
// Relationships between the parts of a package, for display. The parts
// themselves are parsed with the engine's one parser (wml::ParseXml) and read
// through wml::Names.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/word/view/viewed_document.h"

namespace word::view {

struct Relationship {
  std::string type;    // the full relationship type URI
  std::string target;  // a part name (resolved, no leading slash; "" if it names none) or an external URI
  bool external = false;
};

// The relationships of `source_part` ("" for the package itself), by id.
// A missing or unreadable relationships part yields none.
std::map<std::string, Relationship> ReadRelationships(const ViewedDocument& document, std::string_view source_part);

// The part of the first internal relationship of `kind` (package::kStylesKind, ...) that names one.
std::optional<std::string> FindRelated(const std::map<std::string, Relationship>& relationships, std::string_view kind);

}  // namespace word::view
