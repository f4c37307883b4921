#include "platform/word/package/relationships.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/word/package/internal/part_name.h"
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

// Percent-escapes are decoded only where they stand for an octet ("%" not followed by two hex
// digits stays as it is), as OPC resolves a relative reference before it names a part.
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

// A URI with a scheme ("http:", "file:", "C:" of a Windows path) names nothing inside the package.
bool HasScheme(std::string_view target) {
  const size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (target.find_first_of("/?#") < colon) return false;
  const auto is_alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!is_alpha(target[0])) return false;
  for (char c : target.substr(1, colon - 1)) {
    if (!is_alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Appends the segments of `path` to `segments` with the dot-segments removed (RFC 3986
// §5.2.4), after OPC's clean-up of each segment: trailing dots go from a segment that has other
// characters, and a segment of three or more dots is dropped. ".." at the root stays at the
// root, as RFC 3986 has it.
void PushSegments(std::string_view path, std::vector<std::string>& segments) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    start = end + 1;
    const bool only_dots = segment.find_first_not_of('.') == std::string_view::npos;
    if (segment.empty() || segment == "." || (only_dots && segment.size() > 2)) continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    while (!only_dots && segment.ends_with('.')) segment.remove_suffix(1);
    segments.emplace_back(segment);
  }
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
  if (HasScheme(target)) return {};
  // A part name has neither a fragment nor a query.
  target = target.substr(0, target.find_first_of("#?"));
  std::string path = PercentDecode(target);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return {};
  // "." or ".." at the end names a folder, never a part.
  const std::string_view last = std::string_view(path).substr(path.rfind('/') + 1);
  if (last == "." || last == "..") return {};

  std::vector<std::string> segments;
  if (path.front() != '/') {
    source_part = WithoutLeadingSlash(source_part);
    const size_t slash = source_part.rfind('/');
    if (slash != std::string_view::npos) PushSegments(source_part.substr(0, slash), segments);
  }
  PushSegments(path, segments);
  std::string name;
  for (const std::string& segment : segments) {
    if (!name.empty()) name += '/';
    name += segment;
  }
  return name;
}

std::string TargetPart(std::string_view source_part, const Relationship& relationship) {
  if (relationship.mode == TargetMode::kExternal) return {};
  return ResolveTarget(source_part, relationship.target);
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
  root.append_attribute("xmlns") = std::string(kRelationshipsPartNamespace).c_str();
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
