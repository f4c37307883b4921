#include "platform/word/story/stream_index.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"

namespace word::story::detail {
namespace {

using wml::Is;

// Markup nested deeper than this is not read: no real document comes near it, and a hostile
// one must not exhaust the stack.
constexpr int kMaxDepth = 100;

bool Visible(const std::vector<uint8_t>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](uint8_t f) { return f == 1; });
}

class ParagraphReader {
 public:
  ParagraphReader(std::vector<uint8_t>& fields, Unit& unit, std::u16string& text)
      : fields_(fields), unit_(unit), text_(text) {}

  void Inline(pugi::xml_node container, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : container.children()) {
      if (child.type() != pugi::node_element) continue;
      const char* n = child.name();
      if (std::strcmp(n, "w:r") == 0) {
        Run(child);
      } else if (std::strcmp(n, "w:hyperlink") == 0 || std::strcmp(n, "w:smartTag") == 0 ||
                 std::strcmp(n, "w:fldSimple") == 0 || std::strcmp(n, "w:ins") == 0 ||
                 std::strcmp(n, "w:moveTo") == 0 || std::strcmp(n, "w:customXml") == 0 ||
                 std::strcmp(n, "w:dir") == 0 || std::strcmp(n, "w:bdo") == 0) {
        Inline(child, depth + 1);
      } else if (std::strcmp(n, "w:sdt") == 0) {
        Inline(child.child("w:sdtContent"), depth + 1);
      }
      // w:pPr, w:del, w:moveFrom, bookmarks, proofing and permission marks, math, and
      // alternate content carry no characters of this story.
    }
  }

  void Mark(pugi::xml_node paragraph) {
    MarkKind kind = wml::EndsSection(paragraph) ? MarkKind::kSectionMark : MarkKind::kParagraphMark;
    Atom(paragraph, kind == MarkKind::kSectionMark ? u'\f' : u'\r', kind);
  }

 private:
  void Run(pugi::xml_node run) {
    for (pugi::xml_node child : run.children()) {
      if (child.type() != pugi::node_element) continue;
      const char* n = child.name();
      if (std::strcmp(n, "w:fldChar") == 0) {
        Field(child.attribute("w:fldCharType").value());
        continue;
      }
      if (!Visible(fields_)) continue;
      if (std::strcmp(n, "w:t") == 0) {
        // wml::GetText's reading, decoded straight onto the stream: no string per w:t.
        const size_t before = text_.size();
        for (pugi::xml_node piece : child.children()) {
          if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) {
            rt::AppendFromUtf8(text_, piece.value());
          }
        }
        if (text_.size() == before) continue;
        Segment s;
        s.offset = unit_.length;
        s.length = static_cast<int32_t>(text_.size() - before);
        s.is_text = true;
        s.node = child;
        unit_.segments.push_back(s);
        unit_.length += s.length;
      } else if (std::strcmp(n, "w:tab") == 0 || std::strcmp(n, "w:ptab") == 0) {
        Atom(child, u'\t', MarkKind::kText);
      } else if (std::strcmp(n, "w:br") == 0) {
        std::string_view type = child.attribute("w:type").value();
        if (type == "page") {
          Atom(child, u'\f', MarkKind::kPageBreak);
        } else if (type == "column") {
          Atom(child, u'\x0E', MarkKind::kText);
        } else {
          Atom(child, u'\v', MarkKind::kText);
        }
      } else if (std::strcmp(n, "w:cr") == 0) {
        Atom(child, u'\v', MarkKind::kText);
      } else if (std::strcmp(n, "w:noBreakHyphen") == 0) {
        Atom(child, u'\x1E', MarkKind::kText);
      } else if (std::strcmp(n, "w:softHyphen") == 0) {
        Atom(child, u'\x1F', MarkKind::kText);
      } else if (std::strcmp(n, "w:sym") == 0) {
        unsigned long code = std::strtoul(child.attribute("w:char").value(), nullptr, 16);
        if (code > 0 && code < 0x10000) Atom(child, static_cast<char16_t>(code), MarkKind::kText);
      } else if (std::strcmp(n, "w:footnoteReference") == 0) {
        Atom(child, u'\x02', MarkKind::kFootnoteMark);
      } else if (std::strcmp(n, "w:endnoteReference") == 0) {
        Atom(child, u'\x02', MarkKind::kEndnoteMark);
      } else if (std::strcmp(n, "w:commentReference") == 0) {
        Atom(child, u'\x05', MarkKind::kCommentMark);
      } else if (std::strcmp(n, "w:drawing") == 0) {
        // An inline picture is a character of the line; a floating one (and any text box
        // in it) is anchored to the paragraph and has no position of its own.
        if (child.child("wp:inline")) Atom(child, u'\x01', MarkKind::kGraphic);
      } else if (std::strcmp(n, "w:object") == 0) {
        Atom(child, u'\x01', MarkKind::kGraphic);
      }
      // w:instrText (field code), w:delText, w:pict, w:lastRenderedPageBreak: nothing.
    }
  }

  void Field(std::string_view type) {
    if (type == "begin") {
      fields_.push_back(0);
    } else if (type == "separate") {
      if (!fields_.empty()) fields_.back() = 1;
    } else if (type == "end") {
      if (!fields_.empty()) fields_.pop_back();
    }
  }

  void Atom(pugi::xml_node node, char16_t c, MarkKind kind) {
    Segment s;
    s.offset = unit_.length;
    s.length = 1;
    s.kind = kind;
    s.node = node;
    unit_.segments.push_back(s);
    unit_.length += 1;
    text_.push_back(c);
  }

  std::vector<uint8_t>& fields_;
  Unit& unit_;
  std::u16string& text_;
};

class BodyReader {
 public:
  BodyReader(std::vector<Unit>& units, std::u16string& text) : units_(units), text_(text) {}

  void Blocks(pugi::xml_node container, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : container.children()) {
      if (child.type() != pugi::node_element) continue;
      if (Is(child, "w:p")) {
        Unit unit;
        unit.node = child;
        unit.start = static_cast<Position>(text_.size());
        ReadParagraph(child, fields_, unit, text_);
        units_.push_back(std::move(unit));
      } else if (Is(child, "w:tbl")) {
        Rows(child, depth + 1);
      } else if (Is(child, "w:sdt")) {
        Blocks(child.child("w:sdtContent"), depth + 1);
      } else if (Is(child, "w:customXml") || Is(child, "w:ins") || Is(child, "w:moveTo")) {
        Blocks(child, depth + 1);
      }
    }
  }

 private:
  // Rows and cells may be wrapped in content controls or custom XML.
  void Rows(pugi::xml_node table, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : table.children()) {
      if (Is(child, "w:tr")) {
        Cells(child, depth + 1);
        Mark(child, UnitKind::kRow, MarkKind::kRowMark);
      } else if (Is(child, "w:sdt")) {
        Rows(child.child("w:sdtContent"), depth + 1);
      } else if (Is(child, "w:customXml")) {
        Rows(child, depth + 1);
      }
    }
  }

  void Cells(pugi::xml_node row, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : row.children()) {
      if (Is(child, "w:tc")) {
        Blocks(child, depth + 1);
        Mark(child, UnitKind::kCell, MarkKind::kCellMark);
      } else if (Is(child, "w:sdt")) {
        Cells(child.child("w:sdtContent"), depth + 1);
      } else if (Is(child, "w:customXml")) {
        Cells(child, depth + 1);
      }
    }
  }

  void Mark(pugi::xml_node node, UnitKind kind, MarkKind mark) {
    Unit unit;
    unit.node = node;
    unit.kind = kind;
    unit.start = static_cast<Position>(text_.size());
    unit.length = 1;
    unit.fields = fields_;
    Segment s;
    s.length = 1;
    s.kind = mark;
    s.node = node;
    unit.segments.push_back(s);
    units_.push_back(std::move(unit));
    text_.push_back(u'\a');
  }

  std::vector<Unit>& units_;
  std::u16string& text_;
  std::vector<uint8_t> fields_;
};

}  // namespace

void ReadParagraph(pugi::xml_node paragraph, std::vector<uint8_t>& fields, Unit& unit,
                   std::u16string& text) {
  unit.kind = UnitKind::kParagraph;
  unit.node = paragraph;
  unit.fields = fields;
  unit.length = 0;
  unit.segments.clear();
  ParagraphReader reader(fields, unit, text);
  reader.Inline(paragraph);
  reader.Mark(paragraph);
}

void StreamIndex::Build(pugi::xml_node body) {
  units_.clear();
  text_.clear();
  gap_ = 0;
  gap_length_ = 0;
  BodyReader(units_, text_).Blocks(body);
  gap_ = text_.size();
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
    ReadParagraph(paragraphs[i], fields, fresh[i], fresh_text);
  }
  if (last < units_.size() && units_[last].fields != fields) {
    Build(body);
    return;
  }
  const Position delta = static_cast<Position>(fresh_text.size()) - (old_end - start);
  // The old units' text joins the gap, and the fresh text fills it from the front.
  MoveGap(static_cast<size_t>(start));
  gap_length_ += static_cast<size_t>(old_end - start);
  if (fresh_text.size() > gap_length_) {
    const size_t grow = fresh_text.size() - gap_length_ + 64 + text_.size() / 64;
    text_.insert(gap_, grow, u'\0');
    gap_length_ += grow;
  }
  std::copy(fresh_text.begin(), fresh_text.end(), text_.begin() + static_cast<std::ptrdiff_t>(gap_));
  gap_ += fresh_text.size();
  gap_length_ -= fresh_text.size();
  for (size_t i = last; i < units_.size(); ++i) units_[i].start += delta;
  units_.erase(units_.begin() + first, units_.begin() + last);
  units_.insert(units_.begin() + first, std::make_move_iterator(fresh.begin()),
                std::make_move_iterator(fresh.end()));
}

void StreamIndex::Reread(size_t index) {
  Unit& unit = units_[index];
  std::vector<uint8_t> fields = unit.fields;
  std::u16string scratch;
  const Position start = unit.start;
  ReadParagraph(unit.node, fields, unit, scratch);
  unit.start = start;
}

size_t StreamIndex::UnitAt(Position position) const {
  auto it = std::upper_bound(units_.begin(), units_.end(), position,
                             [](Position p, const Unit& u) { return p < u.start; });
  return static_cast<size_t>(it - units_.begin()) - 1;
}

const Segment& StreamIndex::SegmentAt(size_t index, Position position) const {
  const Unit& unit = units_[index];
  const Position local = position - unit.start;
  auto it = std::upper_bound(unit.segments.begin(), unit.segments.end(), local,
                             [](Position p, const Segment& s) { return p < s.offset; });
  return *(it - 1);
}

void StreamIndex::MoveGap(size_t to) const {
  char16_t* t = text_.data();
  if (to < gap_) {
    std::memmove(t + to + gap_length_, t + to, (gap_ - to) * sizeof(char16_t));
  } else if (to > gap_) {
    std::memmove(t + gap_, t + gap_ + gap_length_, (to - gap_) * sizeof(char16_t));
  }
  gap_ = to;
}

const std::u16string& StreamIndex::Text() const {
  if (gap_length_ > 0) {
    MoveGap(text_.size() - gap_length_);
    text_.resize(gap_);
    gap_length_ = 0;
  }
  return text_;
}

std::u16string StreamIndex::Substr(Position start, Position length) const {
  const size_t a = static_cast<size_t>(start);
  const size_t b = a + static_cast<size_t>(length);
  std::u16string out;
  out.reserve(b - a);
  if (a < gap_) out.append(text_, a, std::min(b, gap_) - a);
  if (b > gap_) {
    const size_t from = std::max(a, gap_);
    out.append(text_, from + gap_length_, b - from);
  }
  return out;
}

}  // namespace word::story::detail
