#pragma once
// The one way every layer of the engine parses and writes XML parts, so that no part with a
// DTD is ever parsed and text survives a round trip unchanged.
//
// Parsing keeps whitespace-only text nodes (parse_ws_pcdata): a <w:t> holding a single
// space must not lose it. Consequence for readers: an indented part has whitespace text
// nodes between elements; skip node_pcdata children that are not inside text elements.
// Comments and processing instructions are kept, so they are written back too.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/package/limits.h"

namespace word::package {

// The options ParseXml uses. Anyone parsing a part without ParseXml must use these and call
// CheckXmlSafe first.
inline constexpr unsigned int kXmlParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                                 pugi::parse_pi | pugi::parse_comments | pugi::parse_doctype;

// Throws PackageError (kXmlDtd) if the XML has a DOCTYPE (and so any ENTITY declaration),
// (kInvalidXml) if it is not well-formed, (kTooLarge) if it is larger than
// limits.max_xml_part_size. `part_name` only names the part in the message.
void CheckXmlSafe(std::string_view bytes, std::string_view part_name = {}, const Limits& limits = {});

// Only the DTD half of CheckXmlSafe, without parsing: scans the prolog (in any encoding) for
// a DOCTYPE or ENTITY declaration. Cheap, for parts that are kept but not parsed.
void CheckXmlPrologSafe(std::string_view bytes, std::string_view part_name = {});

// Parses a part with kXmlParseOptions after the checks of CheckXmlSafe; throws PackageError.
pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name = {}, const Limits& limits = {});

// Writes `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>`, CR LF, then the
// document without its own declaration, unindented (format_raw), UTF-8.
// `expected_size` is reserved up front: a long part then comes out in one allocation instead
// of a chain of ever larger copies.
std::string SerializeXml(const pugi::xml_document& doc, size_t expected_size = 0);

// While one is alive, counts the parts this thread parses (CheckXmlSafe and ParseXml), by the
// part name given: how tests see that opening a document reads each part once.
class XmlParseTally {
 public:
  XmlParseTally();
  ~XmlParseTally();
  XmlParseTally(const XmlParseTally&) = delete;
  XmlParseTally& operator=(const XmlParseTally&) = delete;
  int Count(std::string_view part_name) const;

 private:
  friend void CountXmlParse(std::string_view part_name);
  XmlParseTally* outer_;
  std::vector<std::string> parsed_;
};

}  // namespace word::package
