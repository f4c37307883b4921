#include "platform/word/package/internal/content_types.h"

#include "platform/word/package/internal/part_name.h"
#include "platform/word/package/package.h"
#include "platform/word/package/package_error.h"
#include "platform/word/package/xml.h"

namespace word::package {
namespace {

const std::string kPart(kContentTypesPartName);

pugi::xml_document Load(std::string_view types_xml) {
  pugi::xml_document doc;
  if (types_xml.empty()) {
    doc.append_child("Types").append_attribute("xmlns") = std::string(kContentTypesNamespace).c_str();
    return doc;
  }
  doc = ParseXml(types_xml, kPart);
  if (std::string_view(doc.document_element().name()) != "Types") {
    throw PackageError(ErrorReason::kInvalidXml, {}, kPart, "root is not Types");
  }
  return doc;
}

std::string_view ExtensionOf(std::string_view part_name) {
  const size_t slash = part_name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? part_name : part_name.substr(slash + 1);
  const size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : last.substr(dot + 1);
}

pugi::xml_node FindOverride(const pugi::xml_document& doc, std::string_view part_name) {
  for (pugi::xml_node node : doc.document_element().children("Override")) {
    if (SamePartName(node.attribute("PartName").value(), part_name)) return node;
  }
  return {};
}

pugi::xml_node FindDefault(const pugi::xml_document& doc, std::string_view extension) {
  for (pugi::xml_node node : doc.document_element().children("Default")) {
    if (PartKey(node.attribute("Extension").value()) == PartKey(extension)) return node;
  }
  return {};
}

}  // namespace

ContentTypeTable::ContentTypeTable(std::string_view types_xml) {
  if (types_xml.empty()) return;
  const pugi::xml_document doc = Load(types_xml);
  // The first entry for a name wins, as a linear search would find it.
  for (pugi::xml_node node : doc.document_element().children("Override")) {
    overrides_.emplace(PartKey(node.attribute("PartName").value()), node.attribute("ContentType").value());
  }
  for (pugi::xml_node node : doc.document_element().children("Default")) {
    defaults_.emplace(PartKey(node.attribute("Extension").value()), node.attribute("ContentType").value());
  }
}

std::string ContentTypeTable::Lookup(std::string_view part_name) const {
  if (const auto it = overrides_.find(PartKey(part_name)); it != overrides_.end()) {
    return it->second;
  }
  return DefaultFor(part_name);
}

std::string ContentTypeTable::DefaultFor(std::string_view part_name) const {
  const std::string_view extension = ExtensionOf(part_name);
  if (extension.empty()) return {};
  if (const auto it = defaults_.find(PartKey(extension)); it != defaults_.end()) {
    return it->second;
  }
  return {};
}

bool ContentTypeTable::HasOverride(std::string_view part_name) const {
  return overrides_.count(PartKey(part_name)) != 0;
}

std::string WithOverride(std::string_view types_xml, std::string_view part_name, std::string_view content_type) {
  pugi::xml_document doc = Load(types_xml);
  pugi::xml_node node = FindOverride(doc, part_name);
  if (!node) {
    node = doc.document_element().append_child("Override");
    node.append_attribute("PartName") = ("/" + std::string(WithoutLeadingSlash(part_name))).c_str();
    node.append_attribute("ContentType");
  }
  node.attribute("ContentType").set_value(std::string(content_type).c_str());
  return SerializeXml(doc);
}

std::string WithDefault(std::string_view types_xml, std::string_view extension, std::string_view content_type) {
  pugi::xml_document doc = Load(types_xml);
  pugi::xml_node node = FindDefault(doc, extension);
  if (!node) {
    pugi::xml_node root = doc.document_element();
    // Defaults conventionally come before the Overrides.
    pugi::xml_node last_default;
    for (pugi::xml_node d : root.children("Default")) last_default = d;
    node = last_default ? root.insert_child_after("Default", last_default) : root.prepend_child("Default");
    node.append_attribute("Extension") = std::string(extension).c_str();
    node.append_attribute("ContentType");
  }
  node.attribute("ContentType").set_value(std::string(content_type).c_str());
  return SerializeXml(doc);
}

std::string WithoutOverride(std::string_view types_xml, std::string_view part_name) {
  return WithoutOverrides(types_xml, {PartKey(part_name)});
}

std::string WithoutOverrides(std::string_view types_xml, const std::unordered_set<std::string>& part_keys) {
  pugi::xml_document doc = Load(types_xml);
  pugi::xml_node root = doc.document_element();
  for (pugi::xml_node node = root.child("Override"); node;) {
    const pugi::xml_node next = node.next_sibling("Override");
    if (part_keys.count(PartKey(node.attribute("PartName").value()))) root.remove_child(node);
    node = next;
  }
  return SerializeXml(doc);
}

}  // namespace word::package
