#include "platform/word/wml/fields.h"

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

}  // namespace word::wml
