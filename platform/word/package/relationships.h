#pragma once
// OPC relationships: the .rels part of a source part, and how a relative Target names a part.
#include <string>

#include <string_view>
#include <vector>
#include "platform/word/package/limits.h"
#include "platform/word/package/part_types.h"

namespace word::package {

enum class TargetMode { kInternal, kExternal };

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // as written: relative to the source's folder, or absolute ("/word/x")
  TargetMode mode = TargetMode::kInternal;

  bool operator==(const Relationship&) const = default;
};

// The .rels part of a source part: "" (the package) -> "_rels/.rels",
// "word/document.xml" -> "word/_rels/document.xml.rels".
std::string RelationshipsPartName(std::string_view source_part);

// The part an internal Target names, seen from `source_part` ("" for the package), resolved
// as OPC resolves a relative reference (RFC 3986 against the source's folder, after OPC's
// clean-up): ("word/document.xml", "media/image1.png") -> "word/media/image1.png". "./", "../"
// and absolute "/x" are resolved, ".." at the root staying there; %XX escapes are decoded;
// backslashes are slashes; a #fragment or ?query is dropped; trailing dots leave a segment.
// Returns "" for a target that names no part: empty, the root, a folder, or a URI with a scheme.
std::string ResolveTarget(std::string_view source_part, std::string_view target);
// The same for a relationship, "" for an external one.
std::string TargetPart(std::string_view source_part, const Relationship& relationship);

// Parses a .rels part. Throws PackageError (kInvalidXml / kXmlDtd, kTooLarge past the limits).
std::vector<Relationship> ParseRelationships(std::string_view bytes, std::string_view rels_part_name = {},
                                             const Limits& limits = {});
std::string SerializeRelationships(const std::vector<Relationship>& relationships);

}  // namespace word::package
