#pragma once
// Reading the XML parts of a package for display: safe parsing, namespace
// prefixes as the part declares them, and relationships between parts.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/view/viewed_document.h"

namespace word::view {

// A part that cannot be shown: malformed, or carrying a document type
// declaration (entity definitions are refused outright rather than expanded).
class PartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a part's bytes with the package layer's safe parser, keeping
// whitespace-only text (a run's " " is text). Throws PartError on malformed
// XML, a DOCTYPE or a part too large.
std::unique_ptr<pugi::xml_document> ParseXmlPart(std::string_view bytes, std::string_view part_name);

// The prefixes (with their colon, "" for the default namespace) under which
// the root element of a part declares the namespaces the view reads. Parts
// written by other programs may choose other prefixes than the usual ones.
struct Prefixes {
  std::string w = "w:";
  std::string r = "r:";
  std::string a = "a:";
  std::string wp = "wp:";
  std::string pic = "pic:";
  std::string v = "v:";
  std::string mc = "mc:";

  static Prefixes Of(const pugi::xml_node& root);
};

// True when `node` is the element `prefix` + `local`.
bool Is(const pugi::xml_node& node, const std::string& prefix, std::string_view local);
// The first child element named `prefix` + `local`, or an empty node.
pugi::xml_node Child(const pugi::xml_node& node, const std::string& prefix, std::string_view local);
// The attribute `prefix` + `local`, or an empty attribute.
pugi::xml_attribute Attribute(const pugi::xml_node& node, const std::string& prefix, std::string_view local);

struct Relationship {
  std::string type;    // the full relationship type URI
  std::string target;  // a part name (resolved, no leading slash) or an external URI
  bool external = false;
};

// The relationships of `source_part` ("" for the package itself), by id.
// A missing or unreadable relationships part yields none.
std::map<std::string, Relationship> ReadRelationships(const ViewedDocument& document,
                                                      std::string_view source_part);

// The target of the first internal relationship whose type ends with
// "/" + `type_suffix` (e.g. "styles", "officeDocument").
std::optional<std::string> FindRelated(const std::map<std::string, Relationship>& relationships,
                                       std::string_view type_suffix);

// Resolves a relationship target against the folder of its source part.
std::string ResolvePartName(std::string_view source_part, std::string_view target);

}  // namespace word::view
