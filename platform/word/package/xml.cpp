#include "platform/word/package/xml.h"

#include <string>

#include "platform/word/package/package_error.h"

namespace word::package {
namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

bool HasDoctype(const pugi::xml_document& doc) {
  // A DOCTYPE may only stand in the prolog, so the document's own children are enough.
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) return true;
  }
  return false;
}

// When the parse itself fails, a declaration in the bytes still decides the reason, so that
// a DTD pugixml cannot follow is reported as a DTD and not as damage.
bool MentionsDeclaration(std::string_view bytes) {
  for (const std::string_view keyword :
       {std::string_view("<!DOCTYPE"), std::string_view("<!ENTITY")}) {
    if (bytes.find(keyword) != std::string_view::npos) return true;
    // The same in UTF-16, either byte order.
    std::string little, big;
    for (const char c : keyword) {
      little += c;
      little += '\0';
      big += '\0';
      big += c;
    }
    if (bytes.find(little) != std::string_view::npos) return true;
    if (bytes.find(big) != std::string_view::npos) return true;
  }
  return false;
}

void Load(pugi::xml_document& doc, std::string_view bytes, std::string_view part_name) {
  const pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), kXmlParseOptions, pugi::encoding_auto);
  if (!result) {
    if (MentionsDeclaration(bytes)) {
      throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
    }
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name),
                       std::string(result.description()) + " @" +
                           std::to_string(result.offset));
  }
  if (HasDoctype(doc)) throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
  if (!doc.document_element()) {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), "no root element");
  }
}

}  // namespace

void CheckXmlSafe(std::string_view bytes, std::string_view part_name) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name);
}

pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name);
  return doc;
}

std::string SerializeXml(const pugi::xml_document& doc) {
  StringWriter writer;
  writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_declaration || node.type() == pugi::node_doctype) continue;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  }
  return std::move(writer.out);
}

}  // namespace word::package
