#include "platform/word/package/relationships.h"

#include <string>
#include <vector>

#include "platform/word/package/package_error.h"
#include "platform/word/package/xml.h"

namespace word::package {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string RelationshipsPartName(std::string_view source_part) {
  if (!source_part.empty() && source_part.front() == '/') source_part.remove_prefix(1);
  if (source_part.empty()) return "_rels/.rels";
  const size_t slash = source_part.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(source_part) + ".rels";
  return std::string(source_part.substr(0, slash + 1)) + "_rels/" + std::string(source_part.substr(slash + 1)) +
         ".rels";
}

std::string ResolveTarget(std::string_view source_part, std::string_view target) {
  if (const size_t hash = target.find('#'); hash != std::string_view::npos) {
    target = target.substr(0, hash);
  }
  const std::string decoded = PercentDecode(target);
  if (decoded.empty()) return {};

  std::string joined;
  if (decoded.front() == '/') {
    joined = decoded.substr(1);
  } else {
    if (!source_part.empty() && source_part.front() == '/') source_part.remove_prefix(1);
    const size_t slash = source_part.rfind('/');
    if (slash != std::string_view::npos) joined = std::string(source_part.substr(0, slash + 1));
    joined += decoded;
  }

  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (segments.empty()) return {};
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& segment : segments) {
    if (!name.empty()) name += '/';
    name += segment;
  }
  return name;
}

std::vector<Relationship> ParseRelationships(std::string_view bytes, std::string_view rels_part_name,
                                             const Limits& limits) {
  const pugi::xml_document doc = ParseXml(bytes, rels_part_name, limits);
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Relationships") {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(rels_part_name), "root is not Relationships");
  }
  std::vector<Relationship> result;
  for (pugi::xml_node node : root.children("Relationship")) {
    Relationship relationship;
    relationship.id = node.attribute("Id").value();
    relationship.type = node.attribute("Type").value();
    relationship.target = node.attribute("Target").value();
    relationship.mode = std::string_view(node.attribute("TargetMode").value()) == "External" ? TargetMode::kExternal
                                                                                             : TargetMode::kInternal;
    result.push_back(std::move(relationship));
  }
  return result;
}

std::string SerializeRelationships(const std::vector<Relationship>& relationships) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Relationships");
  root.append_attribute("xmlns") = std::string(kRelationshipsNamespace).c_str();
  for (const Relationship& relationship : relationships) {
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = relationship.id.c_str();
    node.append_attribute("Type") = relationship.type.c_str();
    node.append_attribute("Target") = relationship.target.c_str();
    if (relationship.mode == TargetMode::kExternal) {
      node.append_attribute("TargetMode") = "External";
    }
  }
  return SerializeXml(doc);
}

}  // namespace word::package
