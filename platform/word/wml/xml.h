#pragma once
// The engine's XML entry point for WordprocessingML parts: the package layer's parser (no DTD
// is ever accepted, text survives a round trip exactly) and its one error type.
//
// Whitespace-only text nodes are kept (parse_ws_pcdata) so a <w:t> holding a single space
// keeps it; readers must therefore skip pcdata children that are not inside text elements.
#include <string>

#include <pugixml.hpp>

#include "platform/word/package/package_error.h"
#include "platform/word/package/xml.h"

namespace word::wml {

// Malformed or unsafe XML (kInvalidXml, kXmlDtd, kTooLarge), or XML that is not the
// WordprocessingML a reader expected (kNotWordDocument): the package layer's error.
using XmlError = package::PackageError;

// package::ParseXml: the one parser. Throws XmlError.
using package::ParseXml;
// Word's standard declaration, CR LF, then the document unindented in UTF-8.
using package::SerializeXml;
// One node and its subtree, unindented, without a declaration.
std::string SerializeNode(const pugi::xml_node& node);

}  // namespace word::wml
