#include "platform/word/server/toc_styles.h"

#include "platform/runtime/utf16.h"
#include "platform/word/server/toc_names.h"
#include "platform/word/story/case_fold.h"

namespace word::server {
namespace {

namespace n = toc_names;

// basedOn chains longer than this are a loop (the schema allows no such document, but a
// damaged one must not hang the update).
constexpr int kMaxChain = 32;

std::u16string Folded(std::string_view utf8) { return story::detail::FoldCase(rt::FromUtf8(utf8)); }

// "heading 3" -> 3, "Heading3" (an id) -> 3; 0 for any other name.
int BuiltInHeading(std::u16string_view folded, std::u16string_view prefix) {
  if (folded.size() != prefix.size() + 1 || folded.substr(0, prefix.size()) != prefix) return 0;
  const char16_t digit = folded.back();
  return digit >= u'1' && digit <= u'9' ? digit - u'0' : 0;
}

}  // namespace

ParagraphStyles::ParagraphStyles(pugi::xml_node root) : root_(root) {
  for (pugi::xml_node style : root.children()) {
    if (!n::Is(style, n::kStyle)) continue;
    const std::string_view type = style.attribute(n::kTypeAttr).value();
    if (!type.empty() && type != "paragraph") continue;
    const std::string id = style.attribute(n::kStyleId).value();
    if (id.empty() || styles_.count(id)) continue;
    Style s;
    s.node = style;
    s.based_on = std::string(n::ValOf(style, n::kBasedOn));
    s.folded_name = Folded(n::ValOf(style, n::kName));
    styles_.emplace(id, std::move(s));
    const std::string_view is_default = style.attribute(n::kDefault).value();
    if (default_id_.empty() && (is_default == "1" || is_default == "true" || is_default == "on")) default_id_ = id;
  }
}

const ParagraphStyles::Style* ParagraphStyles::Find(const std::string& id) const {
  const auto it = styles_.find(id);
  return it == styles_.end() ? nullptr : &it->second;
}

std::string ParagraphStyles::StyleOf(const pugi::xml_node& paragraph) const {
  const std::string id(n::ValOf(paragraph.child(wml::name::kPPr), n::kPStyle));
  return id.empty() || !Find(id) ? default_id_ : id;
}

int ParagraphStyles::OutlineLevel(const std::string& style_id) const {
  const Style* style = Find(style_id);
  for (int i = 0; style && i < kMaxChain; ++i) {
    if (const int heading = BuiltInHeading(style->folded_name, u"heading ")) return heading;
    if (style->folded_name.empty()) {
      // A style without a name is known by its id alone.
      if (const int heading = BuiltInHeading(Folded(style->node.attribute(n::kStyleId).value()), u"heading")) {
        return heading;
      }
    }
    const pugi::xml_node level = style->node.child(wml::name::kPPr).child(n::kOutlineLvl);
    if (level) {
      const int value = level.attribute(n::kVal).as_int(9);
      return value >= 0 && value < 9 ? value + 1 : 0;
    }
    style = Find(style->based_on);
  }
  return 0;
}

pugi::xml_node ParagraphStyles::Numbering(const std::string& style_id) const {
  const Style* style = Find(style_id);
  for (int i = 0; style && i < kMaxChain; ++i) {
    if (pugi::xml_node numbering = style->node.child(wml::name::kPPr).child(n::kNumPr)) return numbering;
    style = Find(style->based_on);
  }
  return {};
}

bool ParagraphStyles::IsNamed(const std::string& style_id, std::u16string_view name) const {
  const Style* style = Find(style_id);
  if (!style) return false;
  const std::u16string folded = story::detail::FoldCase(name);
  return folded == style->folded_name || folded == Folded(style_id);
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
  pugi::xml_node style = root_.append_child(n::kStyle);
  style.append_attribute(n::kTypeAttr) = "paragraph";
  style.append_attribute(n::kStyleId) = id.c_str();
  style.append_child(n::kName).append_attribute(n::kVal) = rt::ToUtf8(name).c_str();
  if (!default_id_.empty()) {
    style.append_child(n::kBasedOn).append_attribute(n::kVal) = default_id_.c_str();
    style.append_child(n::kNext).append_attribute(n::kVal) = default_id_.c_str();
  }
  style.append_child(n::kAutoRedefine);
  style.append_child(n::kUiPriority).append_attribute(n::kVal) = "39";
  style.append_child(n::kUnhideWhenUsed);
  pugi::xml_node ppr = style.append_child(wml::name::kPPr);
  ppr.append_child(n::kSpacing).append_attribute(n::kAfter) = "100";
  if (level > 1) ppr.append_child(n::kInd).append_attribute(n::kLeft) = std::to_string(220 * (level - 1)).c_str();
  Style s;
  s.node = style;
  s.based_on = default_id_;
  s.folded_name = name;
  styles_.emplace(id, std::move(s));
  changed_ = true;
  return id;
}

}  // namespace word::server
