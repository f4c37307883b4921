#pragma once
// The parts of complex fields: field characters (w:fldChar begin, separate, end) and the
// field code's text (w:instrText); simple fields (w:fldSimple).
#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class FieldChar : uint8_t { kNone, kBegin, kSeparate, kEnd };

// What field character `node` is: kNone for any other element and for a w:fldChar whose
// type is missing or unknown (it does nothing).
FieldChar FieldCharOf(const Names& names, const pugi::xml_node& node);
// The type of a w:fldChar (kNone when missing or unknown).
FieldChar FieldCharType(const Names& names, const pugi::xml_node& field_char);
// The same as FieldCharOf for an element whose local name in the main namespace the caller
// has read already (nullptr when it is in another namespace): inline, for walks over every
// element of a story.
inline FieldChar FieldCharOf(const Names& names, const pugi::xml_node& node, const char* main_local) {
  if (!main_local || std::string_view(main_local) != "fldChar") return FieldChar::kNone;
  return FieldCharType(names, node);
}
// True for w:instrText, a piece of a field's code.
bool IsFieldCode(const Names& names, const pugi::xml_node& node);

// Appends to `run` a w:fldChar of the given type (not kNone).
void AppendFieldChar(Names& names, pugi::xml_node run, FieldChar type);
// Appends to `run` a w:instrText holding `code` as written, spaces kept.
void AppendFieldCode(Names& names, pugi::xml_node run, std::string_view code);

// True for a simple field, w:fldSimple.
bool IsSimpleField(const Names& names, const pugi::xml_node& node);
// A simple field's code (its w:instr), "" when absent.
const char* SimpleFieldCode(const Names& names, const pugi::xml_node& field);

// The fields whose result is a page's value: PAGE, NUMPAGES, SECTIONPAGES.
enum class PageField : uint8_t { kPage, kPages, kSectionPages };
// The page field a field code names (its first word, in any case); nothing for other fields.
std::optional<PageField> PageFieldOf(std::string_view code);

}  // namespace word::wml
