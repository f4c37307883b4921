#include "platform/word/wml/styles.h"

#include <set>

namespace word::wml {
namespace {

bool IsOn(std::string_view value) { return value == "1" || value == "true" || value == "on"; }

StyleType TypeOf(std::string_view type) {
  if (type == "character") return StyleType::kCharacter;
  if (type == "table") return StyleType::kTable;
  if (type == "numbering") return StyleType::kNumbering;
  return StyleType::kParagraph;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "heading 3" (a name) -> 3, "heading3" (an id) -> 3, in any case; 0 for anything else.
int BuiltInHeading(std::string_view text, std::string_view prefix) {
  if (text.size() != prefix.size() + 1) return 0;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return 0;
  }
  const char digit = text.back();
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

ListChoice ReadListChoice(const Names& names, const pugi::xml_node& num_pr) {
  ListChoice choice;
  if (pugi::xml_node id = names.Child(num_pr, "numId")) choice.num_id = names.Attribute(id, "val").as_int(0);
  if (pugi::xml_node level = names.Child(num_pr, "ilvl")) choice.level = names.Attribute(level, "val").as_int(0);
  return choice;
}

StylesPart::StylesPart(const pugi::xml_node& styles, const Names& names) : names_(names) {
  if (pugi::xml_node defaults = names.Child(styles, "docDefaults")) {
    default_run_ = names.Child(names.Child(defaults, "rPrDefault"), "rPr");
    default_paragraph_ = names.Child(names.Child(defaults, "pPrDefault"), "pPr");
  }
  for (pugi::xml_node node : styles.children()) {
    if (names.Is(node, "style")) Read(node);
  }
}

void StylesPart::Add(const pugi::xml_node& style, const Names& names) {
  names_ = names;
  Read(style);
}

void StylesPart::Read(const pugi::xml_node& node) {
  StyleDefinition style;
  style.id = names_.Value(node, "styleId");
  if (style.id.empty() || styles_.count(style.id)) return;
  style.type = TypeOf(names_.Value(node, "type"));
  style.name = names_.Value(names_.Child(node, "name"), "val");
  style.based_on = names_.Value(names_.Child(node, "basedOn"), "val");
  style.link = names_.Value(names_.Child(node, "link"), "val");
  style.is_default = IsOn(names_.Value(node, "default"));
  style.paragraph_properties = names_.Child(node, "pPr");
  style.run_properties = names_.Child(node, "rPr");
  style.table_properties = names_.Child(node, "tblPr");
  if (pugi::xml_node level = names_.Child(style.paragraph_properties, "outlineLvl")) {
    style.outline_level = names_.Attribute(level, "val").as_int(9);
  }
  style.list = ReadListChoice(names_, names_.Child(style.paragraph_properties, "numPr"));
  if (style.is_default) defaults_.try_emplace(style.type, style.id);
  const std::string id = style.id;
  styles_.emplace(id, std::move(style));
}

const StyleDefinition* StylesPart::Find(std::string_view id) const {
  const auto found = styles_.find(id);
  return found == styles_.end() ? nullptr : &found->second;
}

const StyleDefinition* StylesPart::Find(std::string_view id, StyleType type) const {
  const StyleDefinition* style = Find(id);
  return style && style->type == type ? style : nullptr;
}

const std::string& StylesPart::DefaultStyle(StyleType type) const {
  static const std::string kNone;
  const auto found = defaults_.find(type);
  return found == defaults_.end() ? kNone : found->second;
}

std::vector<const StyleDefinition*> StylesPart::Chain(std::string_view id) const {
  std::vector<const StyleDefinition*> chain;
  std::set<const StyleDefinition*> seen;
  const StyleDefinition* style = Find(id);
  while (style && chain.size() < static_cast<size_t>(kLongestStyleChain) && seen.insert(style).second) {
    chain.push_back(style);
    const StyleDefinition* base = Find(style->based_on);
    style = base && base->type == style->type ? base : nullptr;
  }
  return chain;
}

int StylesPart::OutlineLevel(std::string_view id) const {
  for (const StyleDefinition* style : Chain(id)) {
    if (const int heading = BuiltInHeading(style->name, "heading ")) return heading;
    // A style without a name is known by its id alone.
    if (style->name.empty()) {
      if (const int heading = BuiltInHeading(style->id, "heading")) return heading;
    }
    if (style->outline_level)
      return *style->outline_level >= 0 && *style->outline_level < 9 ? *style->outline_level + 1 : 0;
  }
  return 0;
}

ListChoice StylesPart::Numbering(std::string_view id) const {
  ListChoice choice;
  for (const StyleDefinition* style : Chain(id)) {
    if (!choice.num_id) choice.num_id = style->list.num_id;
    if (!choice.level) choice.level = style->list.level;
  }
  return choice;
}

}  // namespace word::wml
