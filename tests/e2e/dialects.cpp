#include "tests/e2e/dialects.h"

#include <functional>

#include <pugixml.hpp>

#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"

namespace e2e {

namespace {

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Every WordprocessingML part of the package (its root declares the main namespace).
template <class F>
std::string EachWordPart(const std::string& docx, F&& change) {
  word::package::Package package = word::package::Package::ReadBytes(docx);
  for (const std::string& name : package.Names()) {
    if (!name.ends_with(".xml") || name == "[Content_Types].xml") continue;
    pugi::xml_document doc = word::package::ParseXml(package.Get(name), name);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.attribute("xmlns:w").value()) != kW) continue;
    change(name, doc);
    package.Set(name, word::package::SerializeXml(doc));
  }
  return package.WriteBytes();
}

// Renames every element and attribute below (and with) `node` that `rename` gives a new name.
void RenameAll(pugi::xml_node node, const std::function<std::string(std::string_view, bool)>& rename) {
  for (pugi::xml_node n = node; n;) {
    if (n.type() == pugi::node_element) {
      if (std::string name = rename(n.name(), true); name != n.name()) n.set_name(name.c_str());
      for (pugi::xml_attribute a : n.attributes()) {
        if (std::string name = rename(a.name(), false); name != a.name()) a.set_name(name.c_str());
      }
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent();
    if (!n || n == node) break;
    n = n.next_sibling();
  }
}

// "w:x" -> `prefix` + "x" (prefix with its colon, or "" for none).
std::function<std::string(std::string_view, bool)> FromW(const std::string& prefix, bool attributes_too) {
  return [prefix, attributes_too](std::string_view name, bool element) {
    if ((element || attributes_too) && name.starts_with("w:")) return prefix + std::string(name.substr(2));
    if (attributes_too && name == "xmlns:w" && !prefix.empty()) return "xmlns:" + prefix.substr(0, prefix.size() - 1);
    return std::string(name);
  };
}

std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

}  // namespace

std::string OtherPrefix(const std::string& docx) {
  return EachWordPart(docx, [](const std::string&, pugi::xml_document& doc) {
    RenameAll(doc.document_element(), FromW("ns0:", true));
  });
}

std::string DefaultNamespace(const std::string& docx) {
  return EachWordPart(docx, [](const std::string&, pugi::xml_document& doc) {
    // Attributes keep w: (an unprefixed attribute is in no namespace).
    RenameAll(doc.document_element(), FromW("", false));
    doc.document_element().prepend_attribute("xmlns").set_value(std::string(kW).c_str());
  });
}

std::string RedeclaredInBody(const std::string& docx) {
  return EachWordPart(docx, [](const std::string& name, pugi::xml_document& doc) {
    if (name != "word/document.xml") return;
    pugi::xml_node body = doc.document_element().child("w:body");
    body.append_attribute("xmlns:x").set_value(std::string(kW).c_str());
    for (pugi::xml_node child : body.children()) RenameAll(child, FromW("x:", true));
  });
}

std::string Strict(const std::string& docx) {
  static const std::pair<std::string_view, std::string_view> kUris[] = {
      {kW, "http://purl.oclc.org/ooxml/wordprocessingml/main"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
       "http://purl.oclc.org/ooxml/officeDocument/relationships"},
      {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
       "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"},
      {"http://schemas.openxmlformats.org/drawingml/2006/main", "http://purl.oclc.org/ooxml/drawingml/main"},
      {"http://schemas.openxmlformats.org/drawingml/2006/picture", "http://purl.oclc.org/ooxml/drawingml/picture"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/math", "http://purl.oclc.org/ooxml/officeDocument/math"},
  };
  word::package::Package package = word::package::Package::ReadBytes(docx);
  for (const std::string& name : package.Names()) {
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    std::string bytes = package.Get(name);
    for (const auto& [from, to] : kUris) bytes = Replaced(std::move(bytes), from, to);
    if (name == "word/document.xml")
      bytes = Replaced(std::move(bytes), "<w:document ", "<w:document w:conformance=\"strict\" ");
    package.Set(name, std::move(bytes));
  }
  return package.WriteBytes();
}

}  // namespace e2e
