#pragma once
// Parsing and writing word/document.xml and clipboard fragments with one policy: no DTD
// (so no entity declarations) is ever accepted, and text survives a round trip exactly.
//
// Whitespace-only text nodes are kept (parse_ws_pcdata) so a <w:t> holding a single space
// keeps it; readers must therefore skip pcdata children that are not inside text elements.
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace word::wml {

// Malformed or unsafe XML. The message names the reason (and the part, when given).
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The package's parse options and checks (platform/word/package/xml.h), errors as XmlError.
// Throws XmlError for a document type declaration, an oversized part or malformed XML.
pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name = {});

// Word's standard declaration, CR LF, then the document unindented in UTF-8.
std::string SerializeXml(const pugi::xml_document& doc, size_t expected_size = 0);
std::string SerializeNode(const pugi::xml_node& node);

}  // namespace word::wml
