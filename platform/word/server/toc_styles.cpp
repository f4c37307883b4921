#include "platform/word/server/internal/toc_styles.h"

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"

namespace word::server {
namespace {

std::u16string Folded(std::string_view utf8) { return story::detail::FoldCase(rt::FromUtf8(utf8)); }

}  // namespace

ParagraphStyles::ParagraphStyles(pugi::xml_node root, wml::Names names)
    : root_(root), names_(std::move(names)), part_(root, names_) {}

const wml::StyleDefinition* ParagraphStyles::Find(std::string_view id) const {
  return part_.Find(id, wml::StyleType::kParagraph);
}

std::string ParagraphStyles::StyleOf(std::string_view id) const {
  return id.empty() || !Find(id) ? part_.DefaultStyle(wml::StyleType::kParagraph) : std::string(id);
}

int ParagraphStyles::OutlineLevel(const std::string& style_id) const {
  return Find(style_id) ? part_.OutlineLevel(style_id) : 0;
}

ListChoice ParagraphStyles::Numbering(const std::string& style_id) const {
  return Find(style_id) ? part_.Numbering(style_id) : ListChoice{};
}

std::pair<std::u16string, std::u16string> ParagraphStyles::FoldedNames(const std::string& style_id) const {
  const wml::StyleDefinition* style = Find(style_id);
  if (!style) return {};
  return {Folded(style->name), Folded(style_id)};
}

std::string ParagraphStyles::EnsureContentsStyle(int level) {
  const std::u16string name = u"toc " + std::u16string(1, static_cast<char16_t>(u'0' + level));
  for (const auto& [id, style] : part_.Styles()) {
    if (style.type == wml::StyleType::kParagraph && Folded(style.name) == name) return id;
  }
  if (!root_) return {};
  std::string id = "TOC" + std::to_string(level);
  while (part_.Find(id)) id += "_";
  // Word's own definition of the style: a little space after each entry, each level
  // indented 11 points further than the one above it.
  pugi::xml_node style = names_.AppendChild(root_, "style");
  names_.SetAttribute(style, "type", "paragraph");
  names_.SetAttribute(style, "styleId", id);
  names_.SetAttribute(names_.AppendChild(style, "name"), "val", rt::ToUtf8(name));
  if (const std::string& base = part_.DefaultStyle(wml::StyleType::kParagraph); !base.empty()) {
    names_.SetAttribute(names_.AppendChild(style, "basedOn"), "val", base);
    names_.SetAttribute(names_.AppendChild(style, "next"), "val", base);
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
  part_.Add(style, names_);
  changed_ = true;
  return id;
}

}  // namespace word::server
