#include "platform/word/view/internal/style_sheet.h"

namespace word::view {

StyleSheet::StyleSheet(const pugi::xml_node& styles, const wml::Names& ns) : part_(styles, ns) {
  default_run_ = wml::ReadRunFormat(ns, part_.DefaultRunProperties());
  default_paragraph_ = wml::ReadParagraphFormat(ns, part_.DefaultParagraphProperties());
  for (const auto& [id, definition] : part_.Styles()) {
    Style style;
    style.paragraph = wml::ReadParagraphFormat(ns, definition.paragraph_properties);
    style.paragraph.style_id.reset();
    style.run = wml::ReadRunFormat(ns, definition.run_properties);
    style.run.style_id.reset();
    style.table = wml::ReadTableProperties(ns, definition.table_properties);
    styles_.emplace(id, std::move(style));
  }
  default_paragraph_style_ = part_.DefaultStyle(wml::StyleType::kParagraph);
  default_table_ = part_.DefaultStyle(wml::StyleType::kTable);
}

std::vector<const StyleSheet::Style*> StyleSheet::Chain(const std::string& style_id) const {
  std::vector<const Style*> chain;
  for (const wml::StyleDefinition* definition : part_.Chain(style_id)) chain.push_back(&styles_.at(definition->id));
  return chain;
}

wml::ParagraphFormat StyleSheet::ParagraphStyle(const std::string& style_id) const {
  wml::ParagraphFormat properties;
  std::string id = styles_.count(style_id) ? style_id : default_paragraph_style_;
  std::vector<const Style*> chain = Chain(id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->paragraph);
  properties.style_id.reset();
  return properties;
}

wml::RunFormat StyleSheet::ParagraphStyleRun(const std::string& style_id) const {
  wml::RunFormat properties;
  std::string id = styles_.count(style_id) ? style_id : default_paragraph_style_;
  std::vector<const Style*> chain = Chain(id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->run);
  return properties;
}

wml::RunFormat StyleSheet::CharacterStyle(const std::string& style_id) const {
  wml::RunFormat properties;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->run);
  return properties;
}

wml::RunFormat StyleSheet::TableStyleRun(const std::string& style_id) const { return CharacterStyle(style_id); }

wml::ParagraphFormat StyleSheet::TableStyleParagraph(const std::string& style_id) const {
  wml::ParagraphFormat properties;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->paragraph);
  return properties;
}

wml::TableLook StyleSheet::TableStyleLook(const std::string& style_id) const {
  wml::TableLook look;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) look = (*it)->table.Over(look);
  return look;
}

int StyleSheet::HeadingLevel(const std::string& style_id) const {
  return part_.OutlineLevel(styles_.count(style_id) ? style_id : default_paragraph_style_);
}

}  // namespace word::view
