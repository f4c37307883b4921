#pragma once
// Section properties (w:sectPr): the page a section is laid out on, its columns, its headers
// and footers, how it starts and how its pages are numbered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// A section's page size and margins in twips, 0 where the file gives none.
struct PageSetup {
  bool has_size = false;  // whether the section has a w:pgSz
  int width = 0;
  int height = 0;
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  int gutter = 0;
};

// True for a section's reference to its header or footer part (w:headerReference,
// w:footerReference).
bool IsHeaderOrFooterReference(const Names& names, const pugi::xml_node& node);

PageSetup ReadPageSetup(const Names& names, const pugi::xml_node& section);
// The width the section leaves for text: the page's width less the left, right and gutter
// margins; 0 when it gives no page size or its margins leave nothing.
int TextWidth(const PageSetup& page);

// Word's own limit: a section has at most 45 text columns.
inline constexpr int kMaxSectionColumns = 45;

// w:type: where the section starts. A value the format does not define starts a new page.
enum class SectionStart : uint8_t { kNextPage, kContinuous, kEvenPage, kOddPage, kNextColumn };
enum class Orientation : uint8_t { kPortrait, kLandscape };
enum class HeaderFooterKind : uint8_t { kDefault, kFirst, kEven };
// w:docGrid/@w:type: no grid, lines only, lines and characters, characters snapped to it.
enum class DocumentGridType : uint8_t { kNone, kLines, kLinesAndCharacters, kSnapToCharacters };

struct HeaderFooterReference {
  bool header = true;  // a w:headerReference, else a w:footerReference
  HeaderFooterKind kind = HeaderFooterKind::kDefault;
  std::string relationship_id;  // r:id, "" when missing
};

// One column of unequal columns: its width and the space after it, in twips.
struct SectionColumn {
  int width = 0;
  int space = 0;
};

struct SectionColumns {
  int count = 1;            // w:num, 1 to kMaxSectionColumns
  int space = 720;          // w:space between equal columns
  bool equal_width = true;  // w:equalWidth (on unless stated off)
  bool separator = false;   // w:sep: a line between the columns
  // Each w:col with a width above 0, at most kMaxSectionColumns of them.
  std::vector<SectionColumn> columns;
};

struct DocumentGrid {
  DocumentGridType type = DocumentGridType::kNone;
  std::optional<int> line_pitch;  // twips from line to line
  std::optional<int> char_space;
};

// Everything a w:sectPr states, each measure in twips within kMeasureRange; nothing (or the
// format's default) where it states nothing.
struct SectionLayout {
  std::optional<int> width, height;  // w:pgSz
  Orientation orientation = Orientation::kPortrait;
  bool has_margins = false;                                             // a w:pgMar, even an empty one
  std::optional<int> top, bottom, left, right, header, footer, gutter;  // w:pgMar
  bool rtl_gutter = false;                                              // the gutter is on the right (w:rtlGutter)
  SectionStart start = SectionStart::kNextPage;
  bool title_page = false;                   // a first page's own header and footer (w:titlePg)
  std::optional<std::string> number_format;  // w:pgNumType/@w:fmt, as written
  std::optional<int> number_start;           // w:pgNumType/@w:start
  std::optional<SectionColumns> columns;     // w:cols
  std::vector<HeaderFooterReference> references;
  std::optional<DocumentGrid> grid;  // w:docGrid
};

// Reads a w:sectPr (an empty node reads as a section that states nothing).
SectionLayout ReadSectionLayout(const Names& names, const pugi::xml_node& section);

}  // namespace word::wml
