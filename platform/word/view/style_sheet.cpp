#include "platform/word/view/internal/style_sheet.h"

namespace word::view {

StyleSheet::StyleSheet(const pugi::xml_node& styles, const wml::Names& ns) : part_(styles, ns), ns_(ns) {
  default_run_ = ReadRunProperties(part_.DefaultRunProperties(), ns);
  default_paragraph_ = ReadParagraphProperties(part_.DefaultParagraphProperties(), ns);
  for (const auto& [id, definition] : part_.Styles()) {
    Style style;
    style.paragraph = ReadParagraphProperties(definition.paragraph_properties, ns);
    style.paragraph.style_id.reset();
    style.run = ReadRunProperties(definition.run_properties, ns);
    style.run.style_id.reset();
    style.table_properties = definition.table_properties;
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

ParagraphProperties StyleSheet::ParagraphStyle(const std::string& style_id) const {
  ParagraphProperties properties;
  std::string id = styles_.count(style_id) ? style_id : default_paragraph_style_;
  std::vector<const Style*> chain = Chain(id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->paragraph);
  properties.style_id.reset();
  return properties;
}

RunProperties StyleSheet::ParagraphStyleRun(const std::string& style_id) const {
  RunProperties properties;
  std::string id = styles_.count(style_id) ? style_id : default_paragraph_style_;
  std::vector<const Style*> chain = Chain(id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->run);
  return properties;
}

RunProperties StyleSheet::CharacterStyle(const std::string& style_id) const {
  RunProperties properties;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->run);
  return properties;
}

RunProperties StyleSheet::TableStyleRun(const std::string& style_id) const { return CharacterStyle(style_id); }

ParagraphProperties StyleSheet::TableStyleParagraph(const std::string& style_id) const {
  ParagraphProperties properties;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) properties.Layer((*it)->paragraph);
  return properties;
}

TableLook StyleSheet::TableStyleLook(const std::string& style_id) const {
  TableLook look;
  std::vector<const Style*> chain = Chain(style_id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->table_properties) look = ReadTableLook((*it)->table_properties, ns_, look);
  }
  return look;
}

int StyleSheet::HeadingLevel(const std::string& style_id) const {
  return part_.OutlineLevel(styles_.count(style_id) ? style_id : default_paragraph_style_);
}

void Borders::Layer(const Borders& over) {
  for (auto [mine, theirs] : {std::pair{&top, &over.top},
                              {&left, &over.left},
                              {&bottom, &over.bottom},
                              {&right, &over.right},
                              {&inside_h, &over.inside_h},
                              {&inside_v, &over.inside_v}}) {
    if (*theirs) *mine = *theirs;
  }
}

Borders ReadBorders(const pugi::xml_node& borders, const wml::Names& ns) {
  Borders result;
  auto read = [&](std::initializer_list<const char*> names) -> std::optional<BorderLine> {
    for (const char* name : names) {
      if (pugi::xml_node node = ns.Child(borders, name)) {
        BorderLine line;
        line.style = ns.Attribute(node, "val").value();
        line.size_eighths = ReadInt(ns.Attribute(node, "sz")).value_or(4);
        line.color = ns.Attribute(node, "color").value();
        return line;
      }
    }
    return std::nullopt;
  };
  result.top = read({"top"});
  result.left = read({"left", "start"});
  result.bottom = read({"bottom"});
  result.right = read({"right", "end"});
  result.inside_h = read({"insideH"});
  result.inside_v = read({"insideV"});
  return result;
}

CellMargins ReadCellMargins(const pugi::xml_node& margins, const wml::Names& ns, CellMargins base) {
  if (!margins) return base;
  auto side = [&](std::initializer_list<const char*> names, int& value) {
    for (const char* name : names) {
      if (pugi::xml_node node = ns.Child(margins, name)) {
        if (auto twips = ReadInt(ns.Attribute(node, "w"))) value = std::clamp(*twips, 0, 31680);
      }
    }
  };
  side({"left", "start"}, base.left);
  side({"right", "end"}, base.right);
  side({"top"}, base.top);
  side({"bottom"}, base.bottom);
  return base;
}

TableLook ReadTableLook(const pugi::xml_node& tbl_pr, const wml::Names& ns, TableLook look) {
  if (pugi::xml_node borders = ns.Child(tbl_pr, "tblBorders")) look.borders.Layer(ReadBorders(borders, ns));
  look.cell_margins = ReadCellMargins(ns.Child(tbl_pr, "tblCellMar"), ns, look.cell_margins);
  if (pugi::xml_node jc = ns.Child(tbl_pr, "jc")) look.alignment = ns.Attribute(jc, "val").value();
  return look;
}

}  // namespace word::view
