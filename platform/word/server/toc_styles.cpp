#include "platform/word/server/internal/toc_styles.h"

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/wml/contents_style.h"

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
  const pugi::xml_node style = wml::AppendContentsStyle(names_, root_, id, rt::ToUtf8(name),
                                                        part_.DefaultStyle(wml::StyleType::kParagraph), level);
  part_.Add(style, names_);
  changed_ = true;
  return id;
}

}  // namespace word::server
