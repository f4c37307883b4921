#include "platform/word/story/story.h"

#include <algorithm>

#include "platform/word/story/dom_edit.h"
#include "platform/word/story/internal/story_errors.h"
#include "platform/word/story/internal/story_impl.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/xml.h"

namespace word::story {
namespace {

using detail::Segment;
using detail::Unit;
using detail::UnitKind;

// One piece of inserted text: characters for a w:t, or an element standing for one.
struct Token {
  enum Kind { kText, kTab, kLineBreak, kPageBreak, kColumnBreak, kNoBreakHyphen, kSoftHyphen };
  Kind kind = kText;
  std::u16string text;
};
using Line = std::vector<Token>;

bool IsXmlCharacter(char16_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Splits text into paragraphs (lines) of tokens and counts the positions they will take.
std::vector<Line> Tokenize(std::u16string_view text, Position& positions) {
  std::vector<Line> lines(1);
  positions = 0;
  auto add = [&](Token::Kind kind) {
    lines.back().push_back(Token{kind, {}});
    ++positions;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'\r':
        lines.emplace_back();
        ++positions;
        continue;
      case u'\n':
        // CR LF is one paragraph mark; a lone LF is taken as one too.
        if (i > 0 && text[i - 1] == u'\r') continue;
        lines.emplace_back();
        ++positions;
        continue;
      case u'\t': add(Token::kTab); continue;
      case u'\v': add(Token::kLineBreak); continue;
      case u'\f': add(Token::kPageBreak); continue;
      case 0x0E: add(Token::kColumnBreak); continue;
      case 0x1E: add(Token::kNoBreakHyphen); continue;
      case 0x1F: add(Token::kSoftHyphen); continue;
      default: break;
    }
    if (!IsXmlCharacter(c)) continue;
    if (c >= 0xD800 && c <= 0xDFFF) {
      // Only a lead followed by a trail is a character; a lone half cannot be written.
      if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        Line& line = lines.back();
        if (line.empty() || line.back().kind != Token::kText) line.push_back(Token{});
        line.back().text.push_back(c);
        line.back().text.push_back(text[i + 1]);
        positions += 2;
        ++i;
      }
      continue;
    }
    Line& line = lines.back();
    if (line.empty() || line.back().kind != Token::kText) line.push_back(Token{});
    line.back().text.push_back(c);
    ++positions;
  }
  return lines;
}

void WriteLine(wml::Names& names, const Line& line, pugi::xml_node before, const pugi::xml_node& properties) {
  if (line.empty()) return;
  pugi::xml_node run = wml::InsertRun(names, before.parent(), before, properties);
  for (const Token& token : line) {
    switch (token.kind) {
      case Token::kText: wml::AppendText(names, run, token.text); break;
      case Token::kTab: wml::AppendRunCharacter(names, run, wml::RunCharacter::kTab); break;
      case Token::kLineBreak: wml::AppendRunCharacter(names, run, wml::RunCharacter::kLineBreak); break;
      case Token::kPageBreak: wml::AppendRunCharacter(names, run, wml::RunCharacter::kPageBreak); break;
      case Token::kColumnBreak: wml::AppendRunCharacter(names, run, wml::RunCharacter::kColumnBreak); break;
      case Token::kNoBreakHyphen: wml::AppendRunCharacter(names, run, wml::RunCharacter::kNoBreakHyphen); break;
      case Token::kSoftHyphen: wml::AppendRunCharacter(names, run, wml::RunCharacter::kSoftHyphen); break;
    }
  }
}

constexpr const char* kAnchorName = "dolmet-anchor";

}  // namespace

void Story::Impl::SplitAt(Position position) {
  const size_t u = index.UnitAt(position);
  const Segment& s = index.SegmentAt(u, position);
  if (s.node == index.Units()[u].node) return;  // a mark: nothing to split
  pugi::xml_node element = s.node;
  const Position local = position - index.Units()[u].start - s.offset;
  if (local > 0) element = detail::SplitText(names, element, static_cast<size_t>(local));
  detail::SplitRunBefore(names, element);
  index.Reread(u);
}

pugi::xml_node Story::Impl::PlaceAnchor(Position position, bool collapsed) {
  const size_t u = index.UnitAt(position);
  const Unit& unit = index.Units()[u];
  if (collapsed && position > unit.start) {
    pugi::xml_node run = index.SegmentAt(u, position - 1).node.parent();
    return run.parent().insert_child_after(kAnchorName, run);
  }
  const Segment& at = index.SegmentAt(u, position);
  if (at.node == unit.node) {
    pugi::xml_node paragraph = unit.node;
    return paragraph.append_child(kAnchorName);
  }
  pugi::xml_node run = at.node.parent();
  return run.parent().insert_child_before(kAnchorName, run);
}

Story Story::FromXml(std::string_view document_xml) {
  Story story(wml::ParseXml(document_xml, "word/document.xml"), document_xml);
  story.impl_->xml_size = document_xml.size();
  story.impl_->unchanged = true;
  return story;
}

Story::Story(pugi::xml_document document, std::string_view source_bytes) : impl_(std::make_unique<Impl>()) {
  impl_->doc = std::move(document);
  impl_->names = wml::Names::Of(impl_->doc, source_bytes);
  const pugi::xml_node root = impl_->doc.document_element();
  impl_->body = wml::DocumentBody(impl_->names, root);
  if (!impl_->body) {
    throw wml::XmlError(package::ErrorReason::kNotWordDocument, {}, "word/document.xml",
                        "no WordprocessingML document with a body");
  }
}

Story::Story(Story&&) noexcept = default;
Story& Story::operator=(Story&&) noexcept = default;
Story::~Story() = default;

std::string Story::ToXml() const {
  // Edits change the size little; the margin keeps most saves to one allocation.
  std::string xml = wml::SerializeXml(impl_->doc, impl_->xml_size + impl_->xml_size / 16 + 4096);
  impl_->xml_size = xml.size();
  return xml;
}
void Story::ForgetStream() const {
  // Swapped out, not assigned over: assigning keeps the stream's buffer.
  detail::StreamIndex forgotten;
  std::swap(impl_->index, forgotten);
  impl_->indexed = false;
}

const pugi::xml_document& Story::Document() const { return impl_->doc; }
const wml::Names& Story::Names() const { return impl_->names; }

Position Story::End() const { return impl_->Index().End(); }
Range Story::WholeStory() const { return {0, End()}; }
const std::u16string& Story::StreamText() const { return impl_->Index().Text(); }
const detail::StreamIndex& Story::Index() const { return impl_->Index(); }

std::u16string Story::Text(Range range) const {
  Range r = Clamp(range);
  return impl_->Index().Substr(r.start, r.end - r.start);
}

MarkKind Story::KindAt(Position position) const {
  detail::StreamIndex& index = impl_->Index();
  if (position < 0 || position >= index.End()) return MarkKind::kText;
  // Only these characters can be marks; any other is text without a look-up.
  switch (index.At(position)) {
    case u'\r':
    case u'\f':
    case u'\a':
    case 0x01:
    case 0x02:
    case 0x05: break;
    default: return MarkKind::kText;
  }
  return index.SegmentAt(index.UnitAt(position), position).kind;
}

Range Story::Clamp(Range range) const {
  const Position end = End();
  Position a = std::clamp(range.start, Position{0}, end);
  Position b = std::clamp(range.end, Position{0}, end);
  if (a > b) std::swap(a, b);
  return {a, b};
}

Range Story::Collapse(Range range, CollapseDirection direction) const {
  Range r = Clamp(range);
  Position p = direction == CollapseDirection::kStart ? r.start : r.end;
  // The caret never stands after the final paragraph mark.
  p = std::min(p, End() - 1);
  return {p, p};
}

bool Story::Unchanged() const { return impl_->unchanged; }

Range Story::SetText(Range range, std::u16string_view text) {
  impl_->unchanged = false;
  detail::StreamIndex& index = impl_->Index();
  Range r = Clamp(range);
  // The final paragraph mark stays: Word never deletes it.
  const Position last_mark = index.End() - 1;
  r.end = std::min(r.end, last_mark);
  r.start = std::min(r.start, r.end);
  // Nor is a cell's last paragraph mark: text can be replaced up to the cell mark, not past.
  if (r.end > r.start && index.Units()[index.UnitAt(r.end)].kind != UnitKind::kParagraph &&
      index.At(r.end - 1) != u'\a') {
    r.end -= 1;
  }
  const Position start = r.start;
  const Position end = r.end;

  const size_t first_unit = index.UnitAt(start);
  const size_t last_unit = index.UnitAt(end);
  // The range runs from a paragraph (or the very start of a table) to a paragraph of the same
  // container; tables between go whole. `edge_unit` is the first paragraph the range touches
  // in that container, where the new text goes.
  std::vector<pugi::xml_node> tables;
  size_t edge_unit = last_unit;
  {
    const Unit& last = index.Units()[last_unit];
    if (last.kind != UnitKind::kParagraph) throw errors::NotAvailable(u"the range crosses a table cell");
    const pugi::xml_node container = detail::Container(impl_->names, last.node);
    bool edge_found = false;
    for (size_t u = first_unit; u <= last_unit; ++u) {
      const Unit& unit = index.Units()[u];
      if (unit.kind == UnitKind::kParagraph && detail::Container(impl_->names, unit.node) == container) {
        if (!edge_found) edge_unit = u;
        edge_found = true;
        continue;
      }
      const pugi::xml_node table = detail::TableIn(impl_->names, unit.node, container);
      if (!table) throw errors::NotAvailable(u"the range crosses a table cell");
      if (!edge_found && u == first_unit &&
          (start != unit.start ||
           (u > 0 && detail::TableIn(impl_->names, index.Units()[u - 1].node, container) == table))) {
        throw errors::NotAvailable(u"the range crosses a table cell");
      }
      if (tables.empty() || tables.back() != table) tables.push_back(table);
    }
  }
  const bool starts_in_table = edge_unit != first_unit;

  // The formatting the new text takes, copied before the old text goes.
  pugi::xml_document scratch;
  pugi::xml_node properties;
  {
    auto run_properties_at = [&](Position p) -> pugi::xml_node {
      const Segment& s = index.SegmentAt(index.UnitAt(p), p);
      if (s.node == index.Units()[index.UnitAt(p)].node) return wml::ParagraphMarkProperties(impl_->names, s.node);
      return wml::RunProperties(impl_->names, s.node.parent());
    };
    pugi::xml_node source;
    if (end > start) {
      source = run_properties_at(start);
    } else if (start > index.Units()[first_unit].start) {
      source = run_properties_at(start - 1);
    } else {
      source = run_properties_at(start);
    }
    if (source) properties = scratch.append_copy(source);
  }

  // Runs split at both edges, so whole runs lie inside the range.
  const Position text_start = starts_in_table ? index.Units()[edge_unit].start : start;
  impl_->SplitAt(end);
  impl_->SplitAt(text_start);
  // An anchor where the new text goes; it travels with the content when paragraphs join.
  pugi::xml_node anchor = impl_->PlaceAnchor(text_start, end == start);

  // Old content out: what stood for characters, whole tables, then the marks that joined
  // paragraphs.
  pugi::xml_node paragraph = index.Units()[last_unit].node;
  const pugi::xml_node container = detail::Container(impl_->names, paragraph);
  std::vector<pugi::xml_node> doomed;
  for (size_t u = edge_unit; u <= last_unit; ++u) {
    const Unit& unit = index.Units()[u];
    if (unit.kind != UnitKind::kParagraph || detail::Container(impl_->names, unit.node) != container) continue;
    for (const Segment& s : unit.segments) {
      const Position p = unit.start + s.offset;
      if (p >= start && p + s.length <= end && s.node != unit.node) doomed.push_back(s.node);
    }
  }
  for (pugi::xml_node node : doomed) detail::RemoveContent(impl_->names, node);
  for (size_t u = last_unit; u-- > edge_unit;) {
    const Unit& unit = index.Units()[u];
    if (unit.kind != UnitKind::kParagraph || detail::Container(impl_->names, unit.node) != container) continue;
    pugi::xml_node joined = unit.node;
    detail::PrependContent(impl_->names, joined, paragraph);
    joined.parent().remove_child(joined);
  }
  for (pugi::xml_node table : tables) table.parent().remove_child(table);

  // New content in, paragraph by paragraph.
  Position inserted = 0;
  std::vector<Line> lines = Tokenize(text, inserted);
  std::vector<pugi::xml_node> paragraphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) paragraphs.push_back(detail::SplitParagraphBefore(impl_->names, paragraph, anchor));
    WriteLine(impl_->names, lines[i], anchor, properties);
  }
  Impl::RemoveAnchor(anchor);
  paragraphs.push_back(paragraph);

  index.Replace(first_unit, last_unit + 1, paragraphs, impl_->body);
  return {start, start + inserted};
}

}  // namespace word::story
