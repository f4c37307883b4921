#include "platform/word/view/part_xml.h"

#include <vector>

#include "platform/word/package/package_error.h"
#include "platform/word/package/relationships.h"
#include "platform/word/package/xml.h"

namespace word::view {

namespace {

constexpr std::string_view kWordprocessingMl = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kDrawingMl = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kWordDrawing = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kVml = "urn:schemas-microsoft-com:vml";
constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";

}  // namespace

std::unique_ptr<pugi::xml_document> ParseXmlPart(std::string_view bytes, std::string_view part_name) {
  // The engine's one safe parser: it refuses any DOCTYPE (in any encoding)
  // before parsing, and keeps whitespace-only text.
  try {
    return std::make_unique<pugi::xml_document>(package::ParseXml(bytes, part_name));
  } catch (const package::PackageError& error) {
    throw PartError(error.what());
  }
}

Prefixes Prefixes::Of(const pugi::xml_node& root) {
  Prefixes prefixes;
  for (pugi::xml_attribute attribute = root.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    std::string_view name = attribute.name();
    if (name != "xmlns" && !name.starts_with("xmlns:")) continue;
    std::string prefix = name == "xmlns" ? std::string() : std::string(name.substr(6)) + ":";
    std::string_view uri = attribute.value();
    if (uri == kWordprocessingMl) prefixes.w = prefix;
    else if (uri == kRelationshipsNs) prefixes.r = prefix;
    else if (uri == kDrawingMl) prefixes.a = prefix;
    else if (uri == kWordDrawing) prefixes.wp = prefix;
    else if (uri == kPicture) prefixes.pic = prefix;
    else if (uri == kVml) prefixes.v = prefix;
    else if (uri == kMarkupCompatibility) prefixes.mc = prefix;
  }
  return prefixes;
}

bool Is(const pugi::xml_node& node, const std::string& prefix, std::string_view local) {
  if (node.type() != pugi::node_element) return false;
  std::string_view name = node.name();
  return name.size() == prefix.size() + local.size() && name.starts_with(prefix) && name.ends_with(local);
}

pugi::xml_node Child(const pugi::xml_node& node, const std::string& prefix, std::string_view local) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (Is(child, prefix, local)) return child;
  }
  return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, const std::string& prefix, std::string_view local) {
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    std::string_view name = attribute.name();
    if (name.size() == prefix.size() + local.size() && name.starts_with(prefix) && name.ends_with(local)) {
      return attribute;
    }
  }
  return {};
}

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

std::map<std::string, Relationship> ReadRelationships(const ViewedDocument& document,
                                                      std::string_view source_part) {
  const std::string rels_name = package::RelationshipsPartName(source_part);
  std::map<std::string, Relationship> relationships;
  std::optional<std::string> bytes = document.PartBytes(rels_name);
  if (!bytes) return relationships;
  std::unique_ptr<pugi::xml_document> xml;
  try {
    xml = ParseXmlPart(*bytes, rels_name);
  } catch (const PartError&) {
    return relationships;
  }
  pugi::xml_node root = xml->document_element();
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    std::string_view name = node.name();
    if (!name.ends_with("Relationship")) continue;
    Relationship relationship;
    relationship.type = node.attribute("Type").value();
    relationship.external = std::string_view(node.attribute("TargetMode").value()) == "External";
    std::string_view target = node.attribute("Target").value();
    relationship.target = relationship.external ? std::string(target) : ResolvePartName(source_part, target);
    relationships[node.attribute("Id").value()] = relationship;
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
