#include "platform/word/package/part_types.h"

namespace word::package {

std::string_view RelationshipKind(std::string_view type) {
  const size_t slash = type.rfind('/');
  return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

std::string RelationshipType(std::string_view kind, bool strict) {
  return std::string(strict ? kStrictRelationshipTypeBase : kTransitionalRelationshipTypeBase) + std::string(kind);
}

bool IsRelationshipType(std::string_view type, std::string_view kind) {
  for (std::string_view base : {kTransitionalRelationshipTypeBase, kStrictRelationshipTypeBase}) {
    if (type.size() == base.size() + kind.size() && type.starts_with(base) && type.ends_with(kind)) return true;
  }
  return false;
}

std::string RelationshipTypeIn(std::string_view type, bool strict) {
  const std::string_view from = strict ? kTransitionalRelationshipTypeBase : kStrictRelationshipTypeBase;
  if (!type.starts_with(from)) return std::string(type);
  return RelationshipType(type.substr(from.size()), strict);
}

}  // namespace word::package
