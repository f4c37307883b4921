#include "platform/word/server/internal/document_parts.h"

#include "platform/word/server/internal/part_copier.h"
#include "platform/word/server/internal/relationship_types.h"

namespace word::server {
std::string PartOfKind(const package::Package& package, const std::string& source_part, std::string_view kind) {
  for (const package::Relationship& r : package.Relationships(source_part)) {
    if (package::RelationshipKind(r.type) == kind) {
      const std::string target = package::TargetPart(source_part, r);
      if (!target.empty() && package.Has(target)) return target;
    }
  }
  return {};
}

std::string EnsurePartOfKind(package::Package& package, const std::string& main_part, std::string_view kind,
                             std::string_view default_name, std::string_view content_type,
                             std::string_view relationship_type, std::string_view empty_xml) {
  std::string part = PartOfKind(package, main_part, kind);
  if (!part.empty()) return part;
  part = std::string(default_name);
  for (int n = 2; package.Has(part); ++n) part = "word/" + std::string(kind) + std::to_string(n) + ".xml";
  package.Set(part, std::string(empty_xml));
  package.SetContentTypeOverride(part, content_type);
  package.AddRelationship(main_part, relationship_type, RelativeTarget(main_part, part));
  return part;
}

}  // namespace word::server
