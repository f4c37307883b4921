#include "platform/word/view/internal/section_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace word::view {

Section ToSection(const wml::SectionLayout& layout, const std::map<std::string, Relationship>& relationships,
                  bool gutter_at_top) {
  Section read;
  PageGeometry& page = read.page;
  if (layout.width || layout.height) {
    page.width = std::clamp(layout.width.value_or(page.width), 1440, 31680);
    page.height = std::clamp(layout.height.value_or(page.height), 1440, 31680);
  }
  if (layout.has_margins) {
    // Margins that leave less than an inch of text are drawn as if they left an inch.
    page.top = std::min(std::abs(layout.top.value_or(page.top)), page.height / 2 - 720);
    page.bottom = std::min(std::abs(layout.bottom.value_or(page.bottom)), page.height / 2 - 720);
    // The gutter, room left for binding, widens the left margin (the right
    // one with w:rtlGutter, the top one with the settings' w:gutterAtTop).
    int gutter = std::clamp(layout.gutter.value_or(0), 0, page.width / 4);
    if (gutter_at_top) {
      page.top = std::min(page.top + gutter, page.height / 2 - 720);
      gutter = 0;
    }
    page.left = std::clamp(layout.left.value_or(page.left) + (layout.rtl_gutter ? 0 : gutter), 0, page.width / 2 - 720);
    page.right =
        std::clamp(layout.right.value_or(page.right) + (layout.rtl_gutter ? gutter : 0), 0, page.width / 2 - 720);
    page.header = std::clamp(layout.header.value_or(page.header), 0, page.height / 2);
    page.footer = std::clamp(layout.footer.value_or(page.footer), 0, page.height / 2);
  }
  read.start = layout.start;
  read.title_page = layout.title_page;
  if (layout.number_format) read.number_format = *layout.number_format;
  read.number_start = layout.number_start;
  if (layout.columns) SetColumns(*layout.columns, read);
  for (const wml::HeaderFooterReference& reference : layout.references) {
    auto related = relationships.find(reference.relationship_id);
    if (related == relationships.end() || related->second.external) continue;
    HeaderFooterParts& parts = reference.header ? read.headers : read.footers;
    (reference.kind == wml::HeaderFooterKind::kFirst  ? parts.first
     : reference.kind == wml::HeaderFooterKind::kEven ? parts.even
                                                      : parts.default_part) = related->second.target;
  }
  return read;
}

void SetColumns(const wml::SectionColumns& cols, Section& section) {
  const PageGeometry& page = section.page;
  int text_width = page.width - page.left - page.right;
  int spacing = std::clamp(cols.space, 0, text_width);
  std::vector<Section::Column> columns;
  if (!cols.equal_width) {
    // Each w:col gives its width and the space after it.
    int left = 0;
    for (const wml::SectionColumn& col : cols.columns) {
      int width = std::clamp(col.width, 0, text_width);
      if (width <= 0) continue;
      columns.push_back({left, width});
      left += width + std::max(0, col.space);
    }
  }
  if (columns.size() < 2) {
    columns.clear();
    // Equal columns share the text's width less the spaces between them.
    if (cols.count < 2) return;
    int width = (text_width - spacing * (cols.count - 1)) / cols.count;
    if (width < 360) return;  // narrower than a quarter inch: laid out in one
    for (int i = 0; i < cols.count; ++i) columns.push_back({i * (width + spacing), width});
  }
  section.columns = std::move(columns);
  section.column_separator = cols.separator;
}

}  // namespace word::view
