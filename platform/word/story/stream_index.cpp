#include "platform/word/story/internal/stream_index.h"

#include <algorithm>

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"

namespace word::story::detail {

void StreamIndex::Build(const wml::Names& names, pugi::xml_node body, size_t xml_size) {
  names_ = &names;
  units_.clear();
  text_.clear();
  word_starts_.Forget();
  if (text_.capacity() < xml_size) text_.reserve(xml_size);
  wml::ReadBlocks(names, body, units_, text_);
}

void StreamIndex::Replace(size_t first, size_t last, const std::vector<pugi::xml_node>& paragraphs,
                          pugi::xml_node body) {
  std::vector<uint8_t> fields = units_[first].fields;
  const Position start = units_[first].start;
  const Position old_end = units_[last - 1].End();
  std::vector<Unit> fresh(paragraphs.size());
  std::u16string fresh_text;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    fresh[i].start = start + static_cast<Position>(fresh_text.size());
    wml::ReadParagraph(*names_, paragraphs[i], fields, fresh[i], fresh_text);
  }
  if (last < units_.size() && units_[last].fields != fields) {
    Build(*names_, body);
    return;
  }
  const Position delta = static_cast<Position>(fresh_text.size()) - (old_end - start);
  // A placeholder's edit moves the rest of the stream: at 100 pages that costs about 1 % of
  // the whole run, too little for anything cleverer.
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(old_end - start), fresh_text);
  word_starts_.Spliced(static_cast<size_t>(start), static_cast<size_t>(old_end - start), fresh_text.size());
  for (size_t i = last; i < units_.size(); ++i) units_[i].start += delta;
  units_.erase(units_.begin() + first, units_.begin() + last);
  units_.insert(units_.begin() + first, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

void StreamIndex::Reread(size_t index) {
  Unit& unit = units_[index];
  std::vector<uint8_t> fields = unit.fields;
  std::u16string scratch;
  const Position start = unit.start;
  wml::ReadParagraph(*names_, unit.node, fields, unit, scratch);
  unit.start = start;
}

void StreamIndex::AppendParagraph(pugi::xml_node paragraph) {
  std::vector<uint8_t> fields = units_.back().fields;
  Unit unit;
  unit.start = End();
  word_starts_.Forget();
  wml::ReadParagraph(*names_, paragraph, fields, unit, text_);
  units_.push_back(std::move(unit));
}

size_t StreamIndex::UnitAt(Position position) const {
  auto it =
      std::upper_bound(units_.begin(), units_.end(), position, [](Position p, const Unit& u) { return p < u.start; });
  return static_cast<size_t>(it - units_.begin()) - 1;
}

const Segment& StreamIndex::SegmentAt(size_t index, Position position) const {
  const Unit& unit = units_[index];
  const Position local = position - unit.start;
  auto it = std::upper_bound(unit.segments.begin(), unit.segments.end(), local,
                             [](Position p, const Segment& s) { return p < s.offset; });
  return *(it - 1);
}

}  // namespace word::story::detail
