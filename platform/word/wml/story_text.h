#pragma once
// A story's character stream read from its XML in one walk, with the map from positions back
// to the nodes they come from. The main story is a w:body; a header, footer, note, comment or
// text box is read the same way from its own container (w:hdr, w:ftr, w:footnote,
// w:txbxContent, ...).
//
// The stream, position by position:
//   - each UTF-16 unit of text in w:t (runs inside w:hyperlink, w:smartTag, w:sdtContent,
//     w:fldSimple, w:ins, w:moveTo, w:customXml, w:dir, w:bdo count as text);
//   - 13 for each paragraph mark; 12 instead when the paragraph ends a section (w:sectPr in
//     its w:pPr), as Word shows a section break;
//   - 9 for w:tab and w:ptab; 11 for w:br (text wrapping) and w:cr; 12 for w:br type="page";
//     14 for w:br type="column"; 30 for w:noBreakHyphen; 31 for w:softHyphen; w:sym its
//     character;
//   - 2 for a footnote or endnote reference mark, 5 for a comment reference mark, 1 for an
//     inline picture or object: one position each;
//   - in a table, each cell's last paragraph ends with 13 and then the cell mark 7; each row
//     ends with one more 7;
//   - nothing for field codes (between fldChar begin and separate, and w:instrText), field
//     characters themselves, deleted text (w:del, w:moveFrom), bookmarks, proofing marks,
//     permissions and other markup between runs, floating drawings and text boxes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

using Position = int32_t;

// What sits at a position, for the searches that look past the character (^b, ^f, ^e, ^g).
enum class MarkKind : uint8_t {
  kText,           // ordinary character, tab, break, hyphen, symbol
  kParagraphMark,  // 13
  kSectionMark,    // 12 ending a section
  kPageBreak,      // 12 from w:br type="page"
  kCellMark,       // 7 ending a cell
  kRowMark,        // 7 ending a row
  kFootnoteMark,   // 2
  kEndnoteMark,    // 2
  kCommentMark,    // 5
  kGraphic,        // 1
};

// A stretch of a unit's positions that comes from one node.
struct Segment {
  int32_t offset = 0;  // within the unit
  int32_t length = 0;
  MarkKind kind = MarkKind::kText;
  bool is_text = false;  // a w:t (else one position)
  pugi::xml_node node;   // the w:t, the element standing for one character, or the unit's node for its mark
};

enum class UnitKind : uint8_t { kParagraph, kCell, kRow };

// A paragraph, or the mark ending a table cell or row, in reading order.
struct Unit {
  pugi::xml_node node;  // w:p, w:tc, w:tr
  UnitKind kind = UnitKind::kParagraph;
  Position start = 0;
  Position length = 0;
  std::vector<Segment> segments;  // the last one is the unit's mark
  // Open fields at the unit's start, innermost last: 0 while in the field code, 1 in the
  // result. Fields may span paragraphs, so a paragraph is read with the state before it.
  std::vector<uint8_t> fields;

  Position End() const { return start + length; }
  const Segment& Mark() const { return segments.back(); }
};

// A whole story: its units and its characters.
struct StoryText {
  std::vector<Unit> units;
  std::u16string text;

  Position End() const { return static_cast<Position>(text.size()); }
  // The unit holding `position` (0 <= position < End()).
  size_t UnitAt(Position position) const;
  // The segment of `units[unit]` holding `position`.
  const Segment& SegmentAt(size_t unit, Position position) const;
};

// Reads the block content of `container` (paragraphs, tables, content controls).
StoryText ReadStory(const Names& names, const pugi::xml_node& container);
// The same, appended to `units` and `text` (positions continue from text.size()).
void ReadBlocks(const Names& names, const pugi::xml_node& container, std::vector<Unit>& units, std::u16string& text);
// The same units handed one at a time to `visit` with their characters, nothing kept between
// them, so the walk takes the memory of one paragraph however long the story is; `visit`
// returns whether to go on.
using UnitVisit = std::function<bool(const Unit& unit, std::u16string_view text)>;
void WalkBlocks(const Names& names, const pugi::xml_node& container, const UnitVisit& visit);
// The units ReadBlocks would yield (their nodes and kinds, in the same order) without reading
// any paragraph's content: no text, no segments, positions left at 0. Far cheaper, for what
// needs only the story's shape (which blocks hold its first and last units).
std::vector<Unit> ReadBlockOutline(const Names& names, const pugi::xml_node& container);
// Reads one paragraph into `unit` (start left as is), appending its characters to `text`.
// `fields` is the field state before it and becomes the state after it.
void ReadParagraph(const Names& names, const pugi::xml_node& paragraph, std::vector<uint8_t>& fields, Unit& unit,
                   std::u16string& text);

}  // namespace word::wml
