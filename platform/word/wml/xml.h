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

inline constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata |
                                              pugi::parse_declaration | pugi::parse_pi |
                                              pugi::parse_comments | pugi::parse_doctype;

// Throws XmlError for a document type declaration or malformed XML.
pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name = {});

// Unindented UTF-8; the declaration is written as it was parsed (none if there was none).
std::string SerializeXml(const pugi::xml_document& doc);
std::string SerializeNode(const pugi::xml_node& node);

}  // namespace word::wml
