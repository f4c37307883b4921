#pragma once
// The story's character stream and where each position lives in the XML, as the
// WordprocessingML reader yields them (wml/story_text.h), kept up to date through edits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/story/internal/stream_pieces.h"
#include "platform/word/story/internal/word_start_index.h"
#include "platform/word/story/range.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/story_text.h"

namespace word::story::detail {

using wml::Segment;
using wml::Unit;
using wml::UnitKind;

class StreamIndex {
 public:
  // Reads the story of `body`; `names` (the part's table) must outlive the index. `xml_size`,
  // the length of the XML the body is written as, bounds the stream's length: room for that
  // many units is taken at once, so the stream is never copied into ever larger buffers,
  // each left behind in the heap, and the part it does not fill is never touched (it costs
  // address space, not memory).
  void Build(const wml::Names& names, pugi::xml_node body, size_t xml_size = 0);
  // Replaces units [first, last) by fresh readings of `paragraphs` (which now stand where
  // those units stood) and splices the stream. Falls back to a full Build if the edit
  // changed what follows (an open field state that no longer matches).
  void Replace(size_t first, size_t last, const std::vector<pugi::xml_node>& paragraphs, pugi::xml_node body);
  // Re-reads one paragraph whose text did not change (after a run was split).
  void Reread(size_t unit);
  // Reads `paragraph`, just added after the last unit, a table's row mark (which changes no
  // field state), as a Build would.
  void AppendParagraph(pugi::xml_node paragraph);

  // The unit holding `position` (0 <= position < End()).
  size_t UnitAt(Position position) const;
  // The segment of `unit` holding `position`.
  const Segment& SegmentAt(size_t unit, Position position) const;

  Position End() const { return static_cast<Position>(buffer_.size() - gap_length_); }
  char16_t At(Position position) const { return Pieces()[static_cast<size_t>(position)]; }
  std::u16string Substr(Position start, Position length) const;
  // The whole stream as one string: closes the gap, which moves the units after it.
  const std::u16string& Text() const;
  // The stream where it lies, gap and all (valid until the next edit).
  StreamPieces Pieces() const {
    return {buffer_.data(), buffer_.data() + gap_length_, gap_, buffer_.size() - gap_length_};
  }
  const std::vector<Unit>& Units() const { return units_; }
  // The summaries whole-word searches skip blocks by. A search fills them in as it goes,
  // which changes what it costs, never what the stream holds: hence reachable from a const
  // index.
  WordStartIndex& WordStarts() const { return word_starts_; }

 private:
  // Units [at, at + removed) of the stream become `inserted`.
  void Splice(size_t at, size_t removed, std::u16string_view inserted);

  const wml::Names* names_ = nullptr;
  std::vector<Unit> units_;
  // The stream's units [0, gap_) at the buffer's start, the others after gap_length_ free units.
  // Only Text() closes the gap, which changes where units lie but not what they are.
  mutable std::u16string buffer_;
  mutable size_t gap_ = 0;
  mutable size_t gap_length_ = 0;
  mutable WordStartIndex word_starts_;
};

}  // namespace word::story::detail
