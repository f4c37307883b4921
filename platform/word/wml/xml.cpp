#include "platform/word/wml/xml.h"

#include <sstream>

namespace word::wml {
namespace {

std::string Where(std::string_view part_name) {
  if (part_name.empty()) return {};
  return std::string(" in ") + std::string(part_name);
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name) {
  pugi::xml_document doc;
  pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
  if (!result) {
    throw XmlError("malformed XML" + Where(part_name) + ": " + result.description() +
                   " at offset " + std::to_string(result.offset));
  }
  // parse_doctype makes a DTD visible as a node, so it can be refused rather than skipped.
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_doctype) {
      throw XmlError("XML with a document type declaration is refused" + Where(part_name));
    }
  }
  return doc;
}

std::string SerializeXml(const pugi::xml_document& doc) {
  StringWriter writer;
  // Word ends its declaration line with CR LF; the parser does not keep that whitespace.
  for (pugi::xml_node child : doc.children()) {
    child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    if (child.type() == pugi::node_declaration) writer.out += "\r\n";
  }
  return std::move(writer.out);
}

std::string SerializeNode(const pugi::xml_node& node) {
  StringWriter writer;
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace word::wml
