#include "platform/word/wml/blocks.h"

namespace word::wml {

bool IsDocument(const Names& names, const pugi::xml_node& node) { return names.Is(node, "document"); }
bool IsBody(const Names& names, const pugi::xml_node& node) { return names.Is(node, "body"); }
bool IsParagraph(const Names& names, const pugi::xml_node& node) { return names.Is(node, "p"); }
bool IsParagraphProperties(const Names& names, const pugi::xml_node& node) { return names.Is(node, "pPr"); }
bool IsTable(const Names& names, const pugi::xml_node& node) { return names.Is(node, "tbl"); }
bool IsTableCell(const Names& names, const pugi::xml_node& node) { return names.Is(node, "tc"); }
bool IsSectionProperties(const Names& names, const pugi::xml_node& node) { return names.Is(node, "sectPr"); }

pugi::xml_node DocumentBody(const Names& names, const pugi::xml_node& root) {
  return IsDocument(names, root) ? names.Child(root, "body") : pugi::xml_node();
}

pugi::xml_node BodySectionProperties(const Names& names, const pugi::xml_node& body) {
  return names.Child(body, "sectPr");
}

void WriteEmptyDocument(pugi::xml_document& doc) {
  pugi::xml_node root = doc.append_child("w:document");
  root.append_attribute("xmlns:w") = kMainNamespace;
  root.append_child("w:body").append_child("w:p");
}

pugi::xml_node WriteDocumentShell(pugi::xml_document& doc, const std::string& prefix) {
  return doc.append_child((prefix + "document").c_str()).append_child((prefix + "body").c_str());
}

pugi::xml_node AppendBodyParagraph(Names& names, pugi::xml_node body) {
  if (const pugi::xml_node section = BodySectionProperties(names, body)) {
    return names.InsertChildBefore(body, "p", section);
  }
  return names.AppendChild(body, "p");
}

}  // namespace word::wml
