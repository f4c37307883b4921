#include "platform/word/view/style_sheet.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace word::view {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

StyleSheet::StyleSheet(const pugi::xml_node& styles, const wml::Names& ns) : ns_(ns) {
  if (pugi::xml_node defaults = ns.Child(styles, "docDefaults")) {
    default_run_ = ReadRunProperties(ns.Child(ns.Child(defaults, "rPrDefault"), "rPr"), ns);
    default_paragraph_ = ReadParagraphProperties(ns.Child(ns.Child(defaults, "pPrDefault"), "pPr"), ns);
  }
  for (pugi::xml_node node = styles.first_child(); node; node = node.next_sibling()) {
    if (!ns.Is(node, "style")) continue;
    Style style;
    style.type = ns.Attribute(node, "type").value();
    std::string id = ns.Attribute(node, "styleId").value();
    if (pugi::xml_node name = ns.Child(node, "name")) style.name = ns.Attribute(name, "val").value();
    if (pugi::xml_node based = ns.Child(node, "basedOn")) style.based_on = ns.Attribute(based, "val").value();
    style.paragraph = ReadParagraphProperties(ns.Child(node, "pPr"), ns);
    style.paragraph.style_id.reset();
    style.run = ReadRunProperties(ns.Child(node, "rPr"), ns);
    style.run.style_id.reset();
    style.table_properties = ns.Child(node, "tblPr");
    std::string_view is_default = ns.Attribute(node, "default").value();
    if (is_default == "1" || is_default == "true") {
      if (style.type == "paragraph") default_paragraph_style_ = id;
      if (style.type == "table") default_table_ = id;
    }
    styles_[id] = std::move(style);
  }
}

std::vector<const StyleSheet::Style*> StyleSheet::Chain(const std::string& style_id) const {
  std::vector<const Style*> chain;
  std::set<std::string> seen;
  std::string id = style_id;
  while (!id.empty() && seen.insert(id).second) {
    auto found = styles_.find(id);
    if (found == styles_.end()) break;
    chain.push_back(&found->second);
    id = found->second.based_on;
  }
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
  std::string id = styles_.count(style_id) ? style_id : default_paragraph_style_;
  for (const Style* style : Chain(id)) {
    if (style->paragraph.outline_level) {
      int level = *style->paragraph.outline_level;
      return level >= 0 && level < 9 ? level + 1 : 0;
    }
    std::string name = Lower(style->name);
    if (name.size() == 9 && name.starts_with("heading ") && name[8] >= '1' && name[8] <= '9') return name[8] - '0';
  }
  return 0;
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
