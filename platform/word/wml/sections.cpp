#include "platform/word/wml/sections.h"

#include <algorithm>

#include "platform/word/wml/internal/integers.h"
#include "platform/word/wml/run_properties.h"

namespace word::wml {

namespace {

std::optional<int> ReadMeasure(const pugi::xml_attribute& attribute, IntRange range = kMeasureRange) {
  if (!attribute) return std::nullopt;
  return ReadInteger(attribute.value(), range);
}

SectionStart ReadStart(std::string_view value) {
  if (value == "continuous") return SectionStart::kContinuous;
  if (value == "evenPage") return SectionStart::kEvenPage;
  if (value == "oddPage") return SectionStart::kOddPage;
  if (value == "nextColumn") return SectionStart::kNextColumn;
  return SectionStart::kNextPage;
}

SectionColumns ReadColumns(const Names& names, const pugi::xml_node& cols) {
  SectionColumns read;
  read.count = ReadMeasure(names.Attribute(cols, "num"), {1, kMaxSectionColumns}).value_or(1);
  read.space = ReadMeasure(names.Attribute(cols, "space")).value_or(720);
  read.equal_width = ReadOnOff(names.Attribute(cols, "equalWidth")).value_or(true);
  read.separator = ReadOnOff(names.Attribute(cols, "sep")).value_or(false);
  for (pugi::xml_node col = cols.first_child(); col && static_cast<int>(read.columns.size()) < kMaxSectionColumns;
       col = col.next_sibling()) {
    if (!names.Is(col, "col")) continue;
    int width = ReadMeasure(names.Attribute(col, "w")).value_or(0);
    if (width <= 0) continue;
    read.columns.push_back({width, ReadMeasure(names.Attribute(col, "space")).value_or(0)});
  }
  return read;
}

DocumentGrid ReadGrid(const Names& names, const pugi::xml_node& grid) {
  DocumentGrid read;
  std::string_view type = names.Value(grid, "type");
  read.type = type == "lines"           ? DocumentGridType::kLines
              : type == "linesAndChars" ? DocumentGridType::kLinesAndCharacters
              : type == "snapToChars"   ? DocumentGridType::kSnapToCharacters
                                        : DocumentGridType::kNone;
  read.line_pitch = ReadMeasure(names.Attribute(grid, "linePitch"));
  read.char_space = ReadMeasure(names.Attribute(grid, "charSpace"));
  return read;
}

}  // namespace

bool IsHeaderOrFooterReference(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "headerReference") || names.Is(node, "footerReference");
}

PageSetup ReadPageSetup(const Names& names, const pugi::xml_node& section) {
  PageSetup page;
  const pugi::xml_node size = names.Child(section, "pgSz");
  const pugi::xml_node margins = names.Child(section, "pgMar");
  const auto twips = [&](const pugi::xml_node& node, const char* local) {
    return ReadMeasure(names.Attribute(node, local)).value_or(0);
  };
  page.has_size = static_cast<bool>(size);
  page.width = twips(size, "w");
  page.height = twips(size, "h");
  page.top = twips(margins, "top");
  page.bottom = twips(margins, "bottom");
  page.left = twips(margins, "left");
  page.right = twips(margins, "right");
  page.gutter = twips(margins, "gutter");
  return page;
}

int TextWidth(const PageSetup& page) {
  const int width = page.width - page.left - page.right - page.gutter;
  return page.has_size && width > 0 ? width : 0;
}

SectionLayout ReadSectionLayout(const Names& names, const pugi::xml_node& section) {
  SectionLayout read;
  if (!section) return read;
  if (pugi::xml_node size = names.Child(section, "pgSz")) {
    read.width = ReadMeasure(names.Attribute(size, "w"));
    read.height = ReadMeasure(names.Attribute(size, "h"));
    if (std::string_view(names.Value(size, "orient")) == "landscape") read.orientation = Orientation::kLandscape;
  }
  if (pugi::xml_node margins = names.Child(section, "pgMar")) {
    read.has_margins = true;
    read.top = ReadMeasure(names.Attribute(margins, "top"));
    read.bottom = ReadMeasure(names.Attribute(margins, "bottom"));
    read.left = ReadMeasure(names.Attribute(margins, "left"));
    read.right = ReadMeasure(names.Attribute(margins, "right"));
    read.header = ReadMeasure(names.Attribute(margins, "header"));
    read.footer = ReadMeasure(names.Attribute(margins, "footer"));
    read.gutter = ReadMeasure(names.Attribute(margins, "gutter"));
  }
  read.rtl_gutter = ReadOnOff(names, names.Child(section, "rtlGutter")).value_or(false);
  read.start = ReadStart(names.Value(names.Child(section, "type"), "val"));
  read.title_page = ReadOnOff(names, names.Child(section, "titlePg")).value_or(false);
  if (pugi::xml_node numbers = names.Child(section, "pgNumType")) {
    if (std::string_view format = names.Value(numbers, "fmt"); !format.empty())
      read.number_format = std::string(format);
    read.number_start = ReadMeasure(names.Attribute(numbers, "start"));
  }
  if (pugi::xml_node cols = names.Child(section, "cols")) read.columns = ReadColumns(names, cols);
  if (pugi::xml_node grid = names.Child(section, "docGrid")) read.grid = ReadGrid(names, grid);
  for (pugi::xml_node reference = section.first_child(); reference; reference = reference.next_sibling()) {
    if (!IsHeaderOrFooterReference(names, reference)) continue;
    std::string_view kind = names.Value(reference, "type");
    read.references.push_back(HeaderFooterReference{names.Is(reference, "headerReference"),
                                                    kind == "first"  ? HeaderFooterKind::kFirst
                                                    : kind == "even" ? HeaderFooterKind::kEven
                                                                     : HeaderFooterKind::kDefault,
                                                    names.Value(reference, "id", Ns::kRelationships)});
  }
  return read;
}

}  // namespace word::wml
