#pragma once
// [Content_Types].xml read and edited as XML, so that whatever else it holds is kept.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/word/package/part_types.h"

namespace word::package {

// [Content_Types].xml parsed once, for looking up many parts.
class ContentTypeTable {
 public:
  // Throws PackageError (kInvalidXml / kXmlDtd) unless the bytes are a <Types> document;
  // empty bytes give an empty table.
  explicit ContentTypeTable(std::string_view types_xml);
  std::string Lookup(std::string_view part_name) const;
  bool HasOverride(std::string_view part_name) const;
  // The Default for the extension of the part's name, "" when there is none.
  std::string DefaultFor(std::string_view part_name) const;

 private:
  std::unordered_map<std::string, std::string> overrides_;  // by PartKey
  std::unordered_map<std::string, std::string> defaults_;   // by lowered extension
};

// Each returns the new [Content_Types].xml; `types_xml` may be empty (none yet).
std::string WithOverride(std::string_view types_xml, std::string_view part_name, std::string_view content_type);
std::string WithDefault(std::string_view types_xml, std::string_view extension, std::string_view content_type);
std::string WithoutOverride(std::string_view types_xml, std::string_view part_name);
// Without every Override whose part's PartKey is in `part_keys`.
std::string WithoutOverrides(std::string_view types_xml, const std::unordered_set<std::string>& part_keys);

}  // namespace word::package
