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
  std::string target;  // a part name (resolved, no leading slash) or an external URI
  bool external = false;
};

// The relationships of `source_part` ("" for the package itself), by id.
// A missing or unreadable relationships part yields none.
std::map<std::string, Relationship> ReadRelationships(const ViewedDocument& document, std::string_view source_part);

// The target of the first internal relationship whose type ends with
// "/" + `type_suffix` (e.g. "styles", "officeDocument").
std::optional<std::string> FindRelated(const std::map<std::string, Relationship>& relationships,
                                       std::string_view type_suffix);

// Resolves a relationship target against the folder of its source part.
std::string ResolvePartName(std::string_view source_part, std::string_view target);

}  // namespace word::view
