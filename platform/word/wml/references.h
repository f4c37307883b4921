#pragma once
// Elements that refer by id to a style (w:pStyle, w:rStyle, w:tblStyle) or to a list
// (w:numId), the id in their w:val: what a copy between documents must carry along and rename.
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class IdReference : uint8_t { kNone, kStyle, kNumbering };

// What `node` refers to.
IdReference IdReferenceOf(const Names& names, const pugi::xml_node& node);
// The same from the element's local name in the main namespace (nullptr for another one):
// inline, for walks over every element of a story.
inline IdReference IdReferenceOf(const char* main_local) {
  if (!main_local) return IdReference::kNone;
  const std::string_view local = main_local;
  if (local == "pStyle" || local == "rStyle" || local == "tblStyle") return IdReference::kStyle;
  if (local == "numId") return IdReference::kNumbering;
  return IdReference::kNone;
}
// The attribute holding the id (w:val), or an empty attribute.
pugi::xml_attribute ReferencedId(const Names& names, const pugi::xml_node& node);

}  // namespace word::wml
