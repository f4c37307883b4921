#include "platform/word/view/internal/part_xml.h"

#include <vector>

#include "platform/word/package/package_error.h"
#include "platform/word/package/part_types.h"
#include "platform/word/package/relationships.h"

namespace word::view {

std::map<std::string, Relationship> ReadRelationships(const ViewedDocument& document, std::string_view source_part) {
  const std::string rels_name = package::RelationshipsPartName(source_part);
  std::map<std::string, Relationship> relationships;
  std::optional<std::string> bytes = document.PartBytes(rels_name);
  if (!bytes) return relationships;
  std::vector<package::Relationship> parsed;
  try {
    parsed = package::ParseRelationships(*bytes, rels_name);
  } catch (const package::PackageError&) {
    return relationships;
  }
  for (package::Relationship& read : parsed) {
    Relationship relationship;
    relationship.type = std::move(read.type);
    relationship.external = read.mode == package::TargetMode::kExternal;
    relationship.target = relationship.external ? std::move(read.target) : package::TargetPart(source_part, read);
    relationships[read.id] = std::move(relationship);
  }
  return relationships;
}

std::optional<std::string> FindRelated(const std::map<std::string, Relationship>& relationships,
                                       std::string_view kind) {
  for (const auto& [id, relationship] : relationships) {
    if (relationship.external || relationship.target.empty()) continue;
    if (package::RelationshipKind(relationship.type) == kind) return relationship.target;
  }
  return std::nullopt;
}

}  // namespace word::view
