#include "platform/word/view/story_walk.h"

#include <string>
#include <vector>

namespace word::view {
namespace {

// The blocks in the order of the story's reader (wml::ReadBlocks): paragraphs
// read by its own wml::ReadParagraph, and a mark after each table cell and row.
// The tests compare the positions found here with the engine's story.
class Walk {
 public:
  Walk(const wml::Names& names, const UnitVisit& visit) : names_(names), visit_(visit) {}

  void Blocks(const pugi::xml_node& container, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = container.first_child(); child && going_; child = child.next_sibling()) {
      if (names_.Is(child, "p")) {
        wml::Unit unit;
        unit.start = position_;
        text_.clear();
        wml::ReadParagraph(names_, child, fields_, unit, text_);
        Emit(unit);
      } else if (names_.Is(child, "tbl")) {
        Rows(child, depth + 1);
      } else if (names_.Is(child, "sdt")) {
        Blocks(names_.Child(child, "sdtContent"), depth + 1);
      } else if (names_.Is(child, "customXml") || names_.Is(child, "ins") || names_.Is(child, "moveTo")) {
        Blocks(child, depth + 1);
      }
    }
  }

 private:
  // The story's reader goes no deeper than this either.
  static constexpr int kMaxDepth = 100;

  void Rows(const pugi::xml_node& table, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = table.first_child(); child && going_; child = child.next_sibling()) {
      if (names_.Is(child, "tr")) {
        Cells(child, depth + 1);
        Mark(child, wml::UnitKind::kRow, wml::MarkKind::kRowMark);
      } else if (names_.Is(child, "sdt")) {
        Rows(names_.Child(child, "sdtContent"), depth + 1);
      } else if (names_.Is(child, "customXml")) {
        Rows(child, depth + 1);
      }
    }
  }

  void Cells(const pugi::xml_node& row, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = row.first_child(); child && going_; child = child.next_sibling()) {
      if (names_.Is(child, "tc")) {
        Blocks(child, depth + 1);
        Mark(child, wml::UnitKind::kCell, wml::MarkKind::kCellMark);
      } else if (names_.Is(child, "sdt")) {
        Cells(names_.Child(child, "sdtContent"), depth + 1);
      } else if (names_.Is(child, "customXml")) {
        Cells(child, depth + 1);
      }
    }
  }

  void Mark(const pugi::xml_node& node, wml::UnitKind kind, wml::MarkKind mark) {
    if (!going_) return;
    wml::Unit unit;
    unit.node = node;
    unit.kind = kind;
    unit.start = position_;
    unit.length = 1;
    unit.fields = fields_;
    wml::Segment segment;
    segment.length = 1;
    segment.kind = mark;
    segment.node = node;
    unit.segments.push_back(segment);
    text_.assign(1, u'\a');
    Emit(unit);
  }

  void Emit(const wml::Unit& unit) {
    position_ += unit.length;
    going_ = visit_(unit, text_);
  }

  const wml::Names& names_;
  const UnitVisit& visit_;
  std::vector<uint8_t> fields_;  // the open fields, carried from paragraph to paragraph
  std::u16string text_;          // the current unit's characters
  wml::Position position_ = 0;
  bool going_ = true;
};

}  // namespace

void WalkStory(const wml::Names& names, const pugi::xml_node& body, const UnitVisit& visit) {
  Walk(names, visit).Blocks(body);
}

}  // namespace word::view
