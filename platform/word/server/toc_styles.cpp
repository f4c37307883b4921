#include "platform/word/server/internal/toc_styles.h"

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"

namespace word::server {
namespace {

// basedOn chains longer than this are a loop (the schema allows no such document, but a
// damaged one must not hang the update).
constexpr int kMaxChain = 32;

std::u16string Folded(std::string_view utf8) { return story::detail::FoldCase(rt::FromUtf8(utf8)); }

// "heading 3" -> 3, "heading3" (an id) -> 3; 0 for any other name.
int BuiltInHeading(std::u16string_view folded, std::u16string_view prefix) {
  if (folded.size() != prefix.size() + 1 || folded.substr(0, prefix.size()) != prefix) return 0;
  const char16_t digit = folded.back();
  return digit >= u'1' && digit <= u'9' ? digit - u'0' : 0;
}

bool IsOn(std::string_view value) { return value == "1" || value == "true" || value == "on"; }

}  // namespace

ListChoice ReadListChoice(const wml::Names& names, const pugi::xml_node& num_pr) {
  ListChoice choice;
  if (pugi::xml_node id = names.Child(num_pr, "numId")) choice.num_id = names.Attribute(id, "val").as_int(0);
  if (pugi::xml_node level = names.Child(num_pr, "ilvl")) choice.level = names.Attribute(level, "val").as_int(0);
  return choice;
}

ParagraphStyles::ParagraphStyles(pugi::xml_node root, wml::Names names) : root_(root), names_(std::move(names)) {
  for (pugi::xml_node style : root.children()) {
    if (!names_.Is(style, "style")) continue;
    const std::string_view type = names_.Value(style, "type");
    if (!type.empty() && type != "paragraph") continue;
    const std::string id = names_.Value(style, "styleId");
    if (id.empty() || styles_.count(id)) continue;
    Style s;
    s.node = style;
    s.based_on = names_.Value(names_.Child(style, "basedOn"), "val");
    s.folded_name = Folded(names_.Value(names_.Child(style, "name"), "val"));
    styles_.emplace(id, std::move(s));
    if (default_id_.empty() && IsOn(names_.Value(style, "default"))) default_id_ = id;
  }
}

const ParagraphStyles::Style* ParagraphStyles::Find(const std::string& id) const {
  const auto it = styles_.find(id);
  return it == styles_.end() ? nullptr : &it->second;
}

pugi::xml_node ParagraphStyles::Properties(const Style& style) const { return names_.Child(style.node, "pPr"); }

std::string ParagraphStyles::StyleOf(std::string_view id) const {
  const std::string known(id);
  return known.empty() || !Find(known) ? default_id_ : known;
}

int ParagraphStyles::OutlineLevel(const std::string& style_id) const {
  const Style* style = Find(style_id);
  for (int i = 0; style && i < kMaxChain; ++i) {
    if (const int heading = BuiltInHeading(style->folded_name, u"heading ")) return heading;
    // A style without a name is known by its id alone.
    if (style->folded_name.empty()) {
      if (const int heading = BuiltInHeading(Folded(names_.Value(style->node, "styleId")), u"heading")) return heading;
    }
    if (const pugi::xml_node level = names_.Child(Properties(*style), "outlineLvl")) {
      const int value = names_.Attribute(level, "val").as_int(9);
      return value >= 0 && value < 9 ? value + 1 : 0;
    }
    style = Find(style->based_on);
  }
  return 0;
}

ListChoice ParagraphStyles::Numbering(const std::string& style_id) const {
  const Style* style = Find(style_id);
  for (int i = 0; style && i < kMaxChain; ++i) {
    if (const pugi::xml_node num_pr = names_.Child(Properties(*style), "numPr")) return ReadListChoice(names_, num_pr);
    style = Find(style->based_on);
  }
  return {};
}

std::pair<std::u16string, std::u16string> ParagraphStyles::FoldedNames(const std::string& style_id) const {
  const Style* style = Find(style_id);
  if (!style) return {};
  return {style->folded_name, Folded(style_id)};
}

std::string ParagraphStyles::EnsureContentsStyle(int level) {
  const std::u16string name = u"toc " + std::u16string(1, static_cast<char16_t>(u'0' + level));
  for (const auto& [id, style] : styles_) {
    if (style.folded_name == name) return id;
  }
  if (!root_) return {};
  std::string id = "TOC" + std::to_string(level);
  while (Find(id)) id += "_";
  // Word's own definition of the style: a little space after each entry, each level
  // indented 11 points further than the one above it.
  pugi::xml_node style = names_.AppendChild(root_, "style");
  names_.SetAttribute(style, "type", "paragraph");
  names_.SetAttribute(style, "styleId", id);
  names_.SetAttribute(names_.AppendChild(style, "name"), "val", rt::ToUtf8(name));
  if (!default_id_.empty()) {
    names_.SetAttribute(names_.AppendChild(style, "basedOn"), "val", default_id_);
    names_.SetAttribute(names_.AppendChild(style, "next"), "val", default_id_);
  }
  names_.AppendChild(style, "autoRedefine");
  names_.SetAttribute(names_.AppendChild(style, "uiPriority"), "val", "39");
  names_.AppendChild(style, "unhideWhenUsed");
  pugi::xml_node properties = names_.AppendChild(style, "pPr");
  names_.SetAttribute(names_.AppendChild(properties, "spacing"), "after", "100");
  // Strict documents know an indent by its start only.
  if (level > 1) {
    names_.SetAttribute(names_.AppendChild(properties, "ind"), names_.Strict() ? "start" : "left",
                        std::to_string(220 * (level - 1)));
  }
  Style s;
  s.node = style;
  s.based_on = default_id_;
  s.folded_name = name;
  styles_.emplace(id, std::move(s));
  changed_ = true;
  return id;
}

}  // namespace word::server
