#include "platform/word/wml/story_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/runtime/utf16.h"
#include "platform/word/wml/run.h"

namespace word::wml {
namespace {

// Markup nested deeper than this is not read: no real document comes near it, and a hostile
// one must not exhaust the stack.
constexpr int kMaxDepth = 100;

bool Visible(const std::vector<uint8_t>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](uint8_t f) { return f == 1; });
}

bool Eq(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

class ParagraphReader {
 public:
  ParagraphReader(const Names& names, std::vector<uint8_t>& fields, Unit& unit, std::u16string& text)
      : names_(names), fields_(fields), unit_(unit), text_(text) {}

  void Inline(const pugi::xml_node& container, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
      const char* n = names_.Local(child);
      if (!n) continue;
      if (Eq(n, "r")) {
        Run(child);
      } else if (Eq(n, "hyperlink") || Eq(n, "smartTag") || Eq(n, "fldSimple") || Eq(n, "ins") || Eq(n, "moveTo") ||
                 Eq(n, "customXml") || Eq(n, "dir") || Eq(n, "bdo")) {
        Inline(child, depth + 1);
      } else if (Eq(n, "sdt")) {
        Inline(names_.Child(child, "sdtContent"), depth + 1);
      }
      // w:pPr, w:del, w:moveFrom, bookmarks, proofing and permission marks, math, and
      // alternate content carry no characters of this story.
    }
  }

  void Mark(const pugi::xml_node& paragraph) {
    const bool section = static_cast<bool>(names_.Child(names_.Child(paragraph, "pPr"), "sectPr"));
    Atom(paragraph, section ? u'\f' : u'\r', section ? MarkKind::kSectionMark : MarkKind::kParagraphMark);
  }

 private:
  void Run(const pugi::xml_node& run) {
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling()) {
      const char* n = names_.Local(child);
      if (!n) continue;
      if (Eq(n, "fldChar")) {
        Field(names_.Value(child, "fldCharType"));
        continue;
      }
      if (!Visible(fields_)) continue;
      if (Eq(n, "t")) {
        // Decoded straight onto the stream: no string per w:t.
        const size_t before = text_.size();
        for (pugi::xml_node piece = child.first_child(); piece; piece = piece.next_sibling()) {
          if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) {
            rt::AppendFromUtf8(text_, piece.value());
          }
        }
        if (auto [head, tail] = UnreadSpace(child, std::u16string_view(text_).substr(before)); head + tail > 0) {
          text_.erase(text_.size() - tail);
          text_.erase(before, head);
        }
        if (text_.size() == before) continue;
        Segment s;
        s.offset = unit_.length;
        s.length = static_cast<int32_t>(text_.size() - before);
        s.is_text = true;
        s.node = child;
        unit_.segments.push_back(s);
        unit_.length += s.length;
      } else if (Eq(n, "tab") || Eq(n, "ptab")) {
        Atom(child, u'\t', MarkKind::kText);
      } else if (Eq(n, "br")) {
        const std::string_view type = names_.Value(child, "type");
        if (type == "page") {
          Atom(child, u'\f', MarkKind::kPageBreak);
        } else if (type == "column") {
          Atom(child, u'\x0E', MarkKind::kText);
        } else {
          Atom(child, u'\v', MarkKind::kText);
        }
      } else if (Eq(n, "cr")) {
        Atom(child, u'\v', MarkKind::kText);
      } else if (Eq(n, "noBreakHyphen")) {
        Atom(child, u'\x1E', MarkKind::kText);
      } else if (Eq(n, "softHyphen")) {
        Atom(child, u'\x1F', MarkKind::kText);
      } else if (Eq(n, "sym")) {
        const unsigned long code = std::strtoul(names_.Value(child, "char"), nullptr, 16);
        if (code > 0 && code < 0x10000) Atom(child, static_cast<char16_t>(code), MarkKind::kText);
      } else if (Eq(n, "footnoteReference")) {
        Atom(child, u'\x02', MarkKind::kFootnoteMark);
      } else if (Eq(n, "endnoteReference")) {
        Atom(child, u'\x02', MarkKind::kEndnoteMark);
      } else if (Eq(n, "commentReference")) {
        Atom(child, u'\x05', MarkKind::kCommentMark);
      } else if (Eq(n, "drawing")) {
        // An inline picture is a character of the line; a floating one (and any text box
        // in it) is anchored to the paragraph and has no position of its own.
        if (names_.Child(child, "inline", Ns::kWordDrawing)) Atom(child, u'\x01', MarkKind::kGraphic);
      } else if (Eq(n, "object")) {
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

  void Atom(const pugi::xml_node& node, char16_t c, MarkKind kind) {
    Segment s;
    s.offset = unit_.length;
    s.length = 1;
    s.kind = kind;
    s.node = node;
    unit_.segments.push_back(s);
    unit_.length += 1;
    text_.push_back(c);
  }

  const Names& names_;
  std::vector<uint8_t>& fields_;
  Unit& unit_;
  std::u16string& text_;
};

class BlockReader {
 public:
  // `outline`: paragraphs are listed, not read (no text, no segments).
  BlockReader(const Names& names, std::vector<Unit>& units, std::u16string& text, bool outline = false)
      : names_(names), units_(units), text_(text), outline_(outline) {}
  // `visit`: each unit goes to it with its characters instead of into `units`, and the
  // characters are let go after it; the walk ends when it returns false.
  BlockReader(const Names& names, std::vector<Unit>& units, std::u16string& text, const UnitVisit& visit)
      : names_(names), units_(units), text_(text), outline_(false), visit_(&visit) {}

  void Blocks(const pugi::xml_node& container, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = container.first_child(); child && going_; child = child.next_sibling()) {
      const char* n = names_.Local(child);
      if (!n) continue;
      if (Eq(n, "p")) {
        Unit unit;
        unit.start = Here();
        if (outline_) {
          unit.node = child;
        } else {
          ReadParagraph(names_, child, fields_, unit, text_);
        }
        Keep(std::move(unit));
      } else if (Eq(n, "tbl")) {
        Rows(child, depth + 1);
      } else if (Eq(n, "sdt")) {
        Blocks(names_.Child(child, "sdtContent"), depth + 1);
      } else if (Eq(n, "customXml") || Eq(n, "ins") || Eq(n, "moveTo")) {
        Blocks(child, depth + 1);
      }
    }
  }

 private:
  // Rows and cells may be wrapped in content controls or custom XML.
  void Rows(const pugi::xml_node& table, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = table.first_child(); child && going_; child = child.next_sibling()) {
      const char* n = names_.Local(child);
      if (!n) continue;
      if (Eq(n, "tr")) {
        Cells(child, depth + 1);
        Mark(child, UnitKind::kRow, MarkKind::kRowMark);
      } else if (Eq(n, "sdt")) {
        Rows(names_.Child(child, "sdtContent"), depth + 1);
      } else if (Eq(n, "customXml")) {
        Rows(child, depth + 1);
      }
    }
  }

  void Cells(const pugi::xml_node& row, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child = row.first_child(); child && going_; child = child.next_sibling()) {
      const char* n = names_.Local(child);
      if (!n) continue;
      if (Eq(n, "tc")) {
        Blocks(child, depth + 1);
        Mark(child, UnitKind::kCell, MarkKind::kCellMark);
      } else if (Eq(n, "sdt")) {
        Cells(names_.Child(child, "sdtContent"), depth + 1);
      } else if (Eq(n, "customXml")) {
        Cells(child, depth + 1);
      }
    }
  }

  void Mark(const pugi::xml_node& node, UnitKind kind, MarkKind mark) {
    if (!going_) return;
    Unit unit;
    unit.node = node;
    unit.kind = kind;
    if (outline_) {
      units_.push_back(std::move(unit));
      return;
    }
    unit.start = Here();
    unit.length = 1;
    unit.fields = fields_;
    Segment s;
    s.length = 1;
    s.kind = mark;
    s.node = node;
    unit.segments.push_back(s);
    text_.push_back(u'\a');
    Keep(std::move(unit));
  }

  // Where the next unit starts in the story.
  Position Here() const { return passed_ + static_cast<Position>(text_.size()); }

  void Keep(Unit&& unit) {
    if (!visit_) {
      units_.push_back(std::move(unit));
      return;
    }
    going_ = (*visit_)(unit, text_);
    passed_ += static_cast<Position>(text_.size());
    text_.clear();
  }

  const Names& names_;
  std::vector<Unit>& units_;
  std::u16string& text_;
  const bool outline_;
  const UnitVisit* visit_ = nullptr;
  std::vector<uint8_t> fields_;
  Position passed_ = 0;  // the characters already handed to `visit_`
  bool going_ = true;
};

}  // namespace

void ReadParagraph(const Names& names, const pugi::xml_node& paragraph, std::vector<uint8_t>& fields, Unit& unit,
                   std::u16string& text) {
  unit.kind = UnitKind::kParagraph;
  unit.node = paragraph;
  unit.fields = fields;
  unit.length = 0;
  unit.segments.clear();
  ParagraphReader reader(names, fields, unit, text);
  reader.Inline(paragraph);
  reader.Mark(paragraph);
}

void ReadBlocks(const Names& names, const pugi::xml_node& container, std::vector<Unit>& units, std::u16string& text) {
  BlockReader(names, units, text).Blocks(container);
}

void WalkBlocks(const Names& names, const pugi::xml_node& container, const UnitVisit& visit) {
  std::vector<Unit> unused;
  std::u16string text;
  BlockReader(names, unused, text, visit).Blocks(container);
}

std::vector<Unit> ReadBlockOutline(const Names& names, const pugi::xml_node& container) {
  std::vector<Unit> units;
  std::u16string unused;
  BlockReader(names, units, unused, true).Blocks(container);
  return units;
}

StoryText ReadStory(const Names& names, const pugi::xml_node& container) {
  StoryText story;
  ReadBlocks(names, container, story.units, story.text);
  return story;
}

size_t StoryText::UnitAt(Position position) const {
  auto it =
      std::upper_bound(units.begin(), units.end(), position, [](Position p, const Unit& u) { return p < u.start; });
  return static_cast<size_t>(it - units.begin()) - 1;
}

const Segment& StoryText::SegmentAt(size_t index, Position position) const {
  const Unit& unit = units[index];
  const Position local = position - unit.start;
  auto it = std::upper_bound(unit.segments.begin(), unit.segments.end(), local,
                             [](Position p, const Segment& s) { return p < s.offset; });
  return *(it - 1);
}

}  // namespace word::wml
