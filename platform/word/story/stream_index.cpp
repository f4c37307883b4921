#include "platform/word/story/internal/stream_index.h"

#include <algorithm>

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"

namespace word::story::detail {

void StreamIndex::Build(const wml::Names& names, pugi::xml_node body, size_t xml_size) {
  names_ = &names;
  units_.clear();
  buffer_.clear();
  gap_ = 0;
  gap_length_ = 0;
  word_starts_.Forget();
  if (buffer_.capacity() < xml_size) buffer_.reserve(xml_size);
  wml::ReadBlocks(names, body, units_, buffer_);
  gap_ = buffer_.size();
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
  Splice(static_cast<size_t>(start), static_cast<size_t>(old_end - start), fresh_text);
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
  Text();  // the new paragraph goes at the end
  unit.start = End();
  word_starts_.Forget();
  wml::ReadParagraph(*names_, paragraph, fields, unit, buffer_);
  gap_ = buffer_.size();
  units_.push_back(std::move(unit));
}

void StreamIndex::Splice(size_t at, size_t removed, std::u16string_view inserted) {
  char16_t* units = buffer_.data();
  // The gap moves to the edit, past the units between them.
  if (gap_length_ > 0 && at < gap_) {
    std::char_traits<char16_t>::move(units + at + gap_length_, units + at, gap_ - at);
  } else if (gap_length_ > 0 && at > gap_) {
    std::char_traits<char16_t>::move(units + gap_, units + gap_ + gap_length_, at - gap_);
  }
  gap_ = at;
  gap_length_ += removed;  // the units replaced are the first after it
  if (inserted.size() > gap_length_) {
    // Room for this edit and the many small ones after it: a copy of the stream at worst for
    // every 1/32 of its length inserted.
    const size_t room = inserted.size() - gap_length_ + std::max<size_t>(1024, buffer_.size() / 32);
    buffer_.insert(gap_, room, u'\0');
    gap_length_ += room;
    units = buffer_.data();
  }
  std::char_traits<char16_t>::copy(units + gap_, inserted.data(), inserted.size());
  gap_ += inserted.size();
  gap_length_ -= inserted.size();
  word_starts_.Spliced(at, removed, inserted.size());
}

const std::u16string& StreamIndex::Text() const {
  if (gap_length_ > 0) {
    const size_t length = buffer_.size() - gap_length_;
    std::char_traits<char16_t>::move(buffer_.data() + gap_, buffer_.data() + gap_ + gap_length_, length - gap_);
    buffer_.resize(length);
    gap_ = length;
    gap_length_ = 0;
  }
  return buffer_;
}

std::u16string StreamIndex::Substr(Position start, Position length) const {
  const StreamPieces pieces = Pieces();
  const auto from = static_cast<size_t>(start);
  const auto count = static_cast<size_t>(length);
  if (const char16_t* piece = pieces.Contiguous(from, count)) return std::u16string(piece + from, count);
  std::u16string text(count, u'\0');
  for (size_t i = 0; i < count; ++i) text[i] = pieces[from + i];
  return text;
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
