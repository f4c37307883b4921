#include "platform/word/view/part_xml.h"

#include <vector>

#include "platform/word/package/package_error.h"
#include "platform/word/package/relationships.h"

namespace word::view {

std::string ResolvePartName(std::string_view source_part, std::string_view target) {
  std::vector<std::string> segments;
  auto push_path = [&segments](std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string_view::npos) end = path.size();
      std::string_view segment = path.substr(start, end - start);
      if (segment == "..") {
        if (!segments.empty()) segments.pop_back();
      } else if (!segment.empty() && segment != ".") {
        segments.emplace_back(segment);
      }
      start = end + 1;
    }
  };
  if (!target.starts_with('/')) {
    size_t slash = source_part.rfind('/');
    if (slash != std::string_view::npos) push_path(source_part.substr(0, slash));
  }
  push_path(target);
  std::string name;
  for (const std::string& segment : segments) {
    if (!name.empty()) name += '/';
    name += segment;
  }
  return name;
}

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
    relationship.target = relationship.external ? std::move(read.target) : ResolvePartName(source_part, read.target);
    relationships[read.id] = std::move(relationship);
  }
  return relationships;
}

std::optional<std::string> FindRelated(const std::map<std::string, Relationship>& relationships,
                                       std::string_view type_suffix) {
  for (const auto& [id, relationship] : relationships) {
    std::string_view type = relationship.type;
    if (relationship.external || type.size() <= type_suffix.size()) continue;
    if (type.ends_with(type_suffix) && type[type.size() - type_suffix.size() - 1] == '/') {
      return relationship.target;
    }
  }
  return std::nullopt;
}

}  // namespace word::view
