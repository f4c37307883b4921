#pragma once
// OPC relationships: the .rels part of a source part, and how a relative Target names a part.
#include <string>

#include <string_view>
#include <vector>
#include "platform/word/package/limits.h"

namespace word::package {

enum class TargetMode { kInternal, kExternal };

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // as written: relative to the source's folder, or absolute ("/word/x")
  TargetMode mode = TargetMode::kInternal;

  bool operator==(const Relationship&) const = default;
};

// Relationship types the engine looks for (transitional OOXML).
inline constexpr std::string_view kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// The same relationship in strict OOXML.
inline constexpr std::string_view kStrictOfficeDocumentType =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";

// The .rels part of a source part: "" (the package) -> "_rels/.rels",
// "word/document.xml" -> "word/_rels/document.xml.rels".
std::string RelationshipsPartName(std::string_view source_part);

// The part an internal Target names, seen from `source_part` ("" for the package):
// ("word/document.xml", "media/image1.png") -> "word/media/image1.png";
// "../x", "./x" and absolute "/x" are resolved; %XX escapes are decoded; a #fragment is
// dropped. Returns "" if the target climbs above the package root or is empty.
std::string ResolveTarget(std::string_view source_part, std::string_view target);

// Parses a .rels part. Throws PackageError (kInvalidXml / kXmlDtd, kTooLarge past the limits).
std::vector<Relationship> ParseRelationships(std::string_view bytes, std::string_view rels_part_name = {},
                                             const Limits& limits = {});
std::string SerializeRelationships(const std::vector<Relationship>& relationships);

}  // namespace word::package
