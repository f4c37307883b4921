#include "platform/word/wml/fields.h"

#include <cctype>
#include <cstring>
#include <string>

namespace word::wml {

FieldChar FieldCharOf(const Names& names, const pugi::xml_node& node) {
  return FieldCharOf(names, node, names.Local(node));
}

FieldChar FieldCharType(const Names& names, const pugi::xml_node& node) {
  const std::string_view type = names.Value(node, "fldCharType");
  if (type == "begin") return FieldChar::kBegin;
  if (type == "separate") return FieldChar::kSeparate;
  if (type == "end") return FieldChar::kEnd;
  return FieldChar::kNone;
}

bool IsFieldCode(const Names& names, const pugi::xml_node& node) { return names.Is(node, "instrText"); }

void AppendFieldChar(Names& names, pugi::xml_node run, FieldChar type) {
  const char* value = type == FieldChar::kBegin ? "begin" : type == FieldChar::kSeparate ? "separate" : "end";
  names.SetAttribute(names.AppendChild(run, "fldChar"), "fldCharType", value);
}

void AppendFieldCode(Names& names, pugi::xml_node run, std::string_view code) {
  pugi::xml_node text = names.AppendChild(run, "instrText");
  text.append_attribute(kXmlSpace) = "preserve";
  text.append_child(pugi::node_pcdata).set_value(std::string(code).c_str());
}

bool IsSimpleField(const Names& names, const pugi::xml_node& node) { return names.Is(node, "fldSimple"); }

const char* SimpleFieldCode(const Names& names, const pugi::xml_node& field) { return names.Value(field, "instr"); }

std::optional<PageField> PageFieldOf(std::string_view code) {
  const size_t start = code.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view name = code.substr(start, code.find_first_of(" \t\\", start) - start);
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "PAGE") return PageField::kPage;
  if (upper == "NUMPAGES") return PageField::kPages;
  if (upper == "SECTIONPAGES") return PageField::kSectionPages;
  return std::nullopt;
}

}  // namespace word::wml
