#pragma once
// The story's character stream and where each position lives in the XML: a list of units
// (paragraphs, cell marks, row marks) in reading order, each with its segments (a w:t, an
// element standing for one character, or the unit's own mark).
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/story/range.h"
#include "platform/word/story/story.h"

namespace word::story::detail {

struct Segment {
  int32_t offset = 0;  // within the unit
  int32_t length = 0;
  MarkKind kind = MarkKind::kText;
  bool is_text = false;  // a w:t (else one position)
  pugi::xml_node node;   // the w:t, the element, or the unit's node for its mark
};

enum class UnitKind : uint8_t { kParagraph, kCell, kRow };

struct Unit {
  pugi::xml_node node;  // w:p, w:tc, w:tr
  UnitKind kind = UnitKind::kParagraph;
  Position start = 0;
  Position length = 0;
  std::vector<Segment> segments;
  // Open fields at the unit's start, innermost last: 0 while in the field code, 1 in the
  // result. Fields may span paragraphs, so a paragraph is read with the state before it.
  std::vector<uint8_t> fields;

  Position End() const { return start + length; }
  const Segment& Mark() const { return segments.back(); }
};

class StreamIndex {
 public:
  void Build(pugi::xml_node body);
  // Replaces units [first, last) by fresh readings of `paragraphs` (which now stand where
  // those units stood) and splices the stream. Falls back to a full Build if the edit
  // changed what follows (an open field state that no longer matches).
  void Replace(size_t first, size_t last, const std::vector<pugi::xml_node>& paragraphs,
               pugi::xml_node body);
  // Re-reads one paragraph whose text did not change (after a run was split).
  void Reread(size_t unit);

  // The unit holding `position` (0 <= position < End()).
  size_t UnitAt(Position position) const;
  // The segment of `unit` holding `position`.
  const Segment& SegmentAt(size_t unit, Position position) const;

  Position End() const { return static_cast<Position>(text_.size() - gap_length_); }
  char16_t At(Position position) const {
    const size_t i = static_cast<size_t>(position);
    return text_[i < gap_ ? i : i + gap_length_];
  }
  std::u16string Substr(Position start, Position length) const;
  // The whole stream as one string. This closes the gap (moving the rest of the stream), so
  // Find reads View() instead.
  const std::u16string& Text() const;
  const std::vector<Unit>& Units() const { return units_; }

  // The stream in place: positions before `gap` at `before`, the others at `after` (both
  // indexed by position).
  struct Pieces {
    const char16_t* before;
    const char16_t* after;
    size_t gap;
    size_t end;
    char16_t operator[](size_t i) const { return i < gap ? before[i] : after[i]; }
    size_t size() const { return end; }
  };
  Pieces View() const {
    return {text_.data(), text_.data() + gap_length_, gap_, text_.size() - gap_length_};
  }

 private:
  void MoveGap(size_t to) const;

  std::vector<Unit> units_;
  // The stream with a gap of unused units where the last edit ended: the edits a run of
  // replacements makes go forward through the story, and each moves only the text between
  // it and the one before instead of the whole rest of the story.
  mutable std::u16string text_;
  mutable size_t gap_ = 0;
  mutable size_t gap_length_ = 0;
};

// Reads one paragraph into `unit` (start left as is), appending its characters to `text`.
// `fields` is the field state before it and becomes the state after it.
void ReadParagraph(pugi::xml_node paragraph, std::vector<uint8_t>& fields, Unit& unit,
                   std::u16string& text);

}  // namespace word::story::detail
