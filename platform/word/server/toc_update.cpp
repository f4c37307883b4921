#include "platform/word/server/toc_update.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/runtime/utf16.h"
#include "platform/word/server/document.h"
#include "platform/word/server/document_parts.h"
#include "platform/word/server/list_labels.h"
#include "platform/word/server/toc_names.h"
#include "platform/word/server/toc_styles.h"
#include "platform/word/server/toc_switches.h"
#include "platform/word/story/stream_index.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

namespace n = toc_names;
namespace name = wml::name;
using story::detail::StreamIndex;
using story::detail::Unit;
using story::detail::UnitKind;

constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
// Markup nested deeper than this is not searched for fields (the story reader stops there too).
constexpr int kMaxDepth = 100;
// The text width of a Letter page with Word's default margins, for a document that gives none.
constexpr int kDefaultTextWidth = 9360;

using NodeKey = const void*;
NodeKey Key(const pugi::xml_node& node) { return node.internal_object(); }

// Calls `f` on every element below `node`, in document order.
template <class F>
void EachElement(const pugi::xml_node& node, F f) {
  pugi::xml_node current = node.first_child();
  while (current) {
    if (current.type() == pugi::node_element) f(current);
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    if (current == node) break;
    current = current.next_sibling();
  }
}

pugi::xml_node ParagraphOf(pugi::xml_node node) {
  while (node && !wml::Is(node, name::kP)) node = node.parent();
  return node;
}

// The child of `paragraph` that holds `node`.
pugi::xml_node TopChild(pugi::xml_node node, const pugi::xml_node& paragraph) {
  while (node && node.parent() != paragraph) node = node.parent();
  return node;
}

// A contents field written as a simple field holds its result inside one paragraph; as a
// complex field (what Word itself writes) it can hold a paragraph for each entry.
void MakeContentsFieldsComplex(pugi::xml_node body) {
  std::vector<pugi::xml_node> simple;
  EachElement(body, [&](const pugi::xml_node& node) {
    if (n::Is(node, n::kFldSimple) && ReadTocSwitches(rt::FromUtf8(node.attribute(n::kInstr).value()))) {
      simple.push_back(node);
    }
  });
  for (pugi::xml_node field : simple) {
    pugi::xml_node parent = field.parent();
    auto field_char = [&](const char* type) {
      parent.insert_child_before(name::kR, field).append_child(n::kFldChar).append_attribute(n::kFldCharType) = type;
    };
    field_char("begin");
    pugi::xml_node code = parent.insert_child_before(name::kR, field).append_child(n::kInstrText);
    code.append_attribute(name::kXmlSpace) = "preserve";
    code.append_child(pugi::node_pcdata).set_value(field.attribute(n::kInstr).value());
    field_char("separate");
    while (field.first_child()) parent.insert_move_before(field.first_child(), field);
    field_char("end");
    parent.remove_child(field);
  }
}

// One complex field whose code names TOC, as it stands in the body.
struct TocField {
  pugi::xml_node begin_run;
  pugi::xml_node last_code_run;
  pugi::xml_node separate_run;  // empty when the field has no result yet
  pugi::xml_node end_run;
  TocSwitches switches;
};

// Finds the TOC fields in reading order: fields may nest (the PAGEREF fields of an old
// result) and span paragraphs, so the walk keeps a stack of the fields open at each point.
class FieldFinder {
 public:
  std::vector<TocField> Find(pugi::xml_node body) {
    Walk(body, 0);
    return std::move(found_);
  }

 private:
  struct Open {
    pugi::xml_node begin_run, last_code_run, separate_run;
    std::u16string code;
  };

  void Walk(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (wml::Is(child, name::kR)) {
        Run(child);
      } else if (!n::Is(child, n::kDel) && !n::Is(child, n::kMoveFrom) && !wml::Is(child, name::kPPr) &&
                 !wml::Is(child, name::kSectPr)) {
        Walk(child, depth + 1);
      }
    }
  }

  void Run(pugi::xml_node run) {
    for (pugi::xml_node child : run.children()) {
      if (n::Is(child, n::kFldChar)) {
        const std::string_view type = child.attribute(n::kFldCharType).value();
        if (type == "begin") {
          open_.push_back(Open{run, run, {}, {}});
        } else if (type == "separate" && !open_.empty()) {
          open_.back().separate_run = run;
        } else if (type == "end" && !open_.empty()) {
          Open field = std::move(open_.back());
          open_.pop_back();
          // A contents field inside another field's code or result is that field's business.
          if (!open_.empty()) continue;
          if (std::optional<TocSwitches> switches = ReadTocSwitches(field.code)) {
            found_.push_back(TocField{field.begin_run, field.last_code_run, field.separate_run, run, *switches});
          }
        }
      } else if (n::Is(child, n::kInstrText) && !open_.empty() && !open_.back().separate_run) {
        open_.back().code += wml::GetText(child);
        open_.back().last_code_run = run;
      }
    }
  }

  std::vector<Open> open_;
  std::vector<TocField> found_;
};

struct Entry {
  size_t unit = 0;  // the heading's paragraph among the story's units
  int level = 1;
  std::u16string text;
};

// A field, where its result lies, and the entries it will hold.
struct Plan {
  TocField field;
  pugi::xml_node first;  // the paragraph where the result starts (after the code)
  pugi::xml_node last;   // the paragraph holding the field's end
  std::vector<Entry> entries;
  int text_width = kDefaultTextWidth;
};

// The heading's text as an entry shows it: its characters without the paragraph mark, with
// marks that stand for no text (notes, comments, pictures, page and column breaks) left out.
std::u16string EntryText(std::u16string_view text, const TocSwitches& switches) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'\t':
        out.push_back(switches.keep_tabs ? u'\t' : u' ');
        break;
      case u'\v':
        out.push_back(switches.keep_line_breaks ? u'\v' : u' ');
        break;
      case u'\x01':
      case u'\x02':
      case u'\x05':
      case u'\f':
      case u'\x0E':
      case u'\x1F':
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

bool IsBlankText(std::u16string_view text) {
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\v' && c != 0xA0) return false;
  }
  return true;
}

class Updater {
 public:
  Updater(Document& document, const PageOf& page_of) : document_(document), page_of_(page_of) {}

  int Run() {
    document_.story().End();  // the story as indexed, with the final paragraph Word adds
    dom_ = wml::ParseXml(document_.story().ToXml(), document_.main_part_name());
    body_ = dom_.document_element().child(name::kBody);
    if (!body_) return 0;
    MakeContentsFieldsComplex(body_);
    std::vector<TocField> fields = FieldFinder().Find(body_);
    if (fields.empty()) return 0;

    names_ = wml::Names::Of(dom_);
    index_.Build(names_, body_);
    for (size_t i = 0; i < index_.Units().size(); ++i) {
      if (index_.Units()[i].kind == UnitKind::kParagraph) unit_of_[Key(index_.Units()[i].node)] = i;
    }
    LoadStyles();

    std::vector<Plan> plans;
    for (TocField& field : fields) {
      if (field.switches.other_sources_only) continue;
      if (std::optional<Plan> plan = Locate(std::move(field))) plans.push_back(std::move(*plan));
    }
    if (plans.empty()) return 0;
    CollectEntries(plans);

    // Every page number is asked for before anything moves.
    std::map<long, std::u16string> pages;
    for (const Plan& plan : plans) {
      for (const Entry& entry : plan.entries) {
        const long at = static_cast<long>(index_.Units()[entry.unit].start);
        if (!pages.count(at)) pages[at] = page_of_ ? page_of_(at) : std::u16string();
      }
    }

    ReadBookmarks();
    for (Plan& plan : plans) Write(plan, pages);
    RemoveBookmarkHalves();

    if (styles_root_ && styles_->Changed()) {
      document_.package().Set(styles_part_, wml::SerializeXml(styles_dom_));
    }
    document_.ReplaceStory(story::Story(std::move(dom_)));
    document_.MarkChanged();
    return static_cast<int>(plans.size());
  }

 private:
  void LoadStyles() {
    package::Package& package = document_.package();
    const std::string& main = document_.main_part_name();
    styles_part_ = PartOfKind(package, main, "styles");
    if (!styles_part_.empty()) {
      styles_dom_ = wml::ParseXml(package.Get(styles_part_), styles_part_);
      styles_root_ = styles_dom_.document_element();
    }
    styles_.emplace(styles_root_);
    const std::string numbering_part = PartOfKind(package, main, "numbering");
    if (!numbering_part.empty()) {
      numbering_dom_ = wml::ParseXml(package.Get(numbering_part), numbering_part);
    }
  }

  // The styles part, made when the document has none: the entries need their styles.
  void EnsureStylesPart() {
    if (styles_root_) return;
    package::Package& package = document_.package();
    styles_part_ = EnsurePartOfKind(package, document_.main_part_name(), "styles", "word/styles.xml",
                                    kStylesContentType,
                                    std::string("<w:styles xmlns:w=\"") + wml::kMainNamespace + "\"/>");
    styles_dom_ = wml::ParseXml(package.Get(styles_part_), styles_part_);
    styles_root_ = styles_dom_.document_element();
    styles_.emplace(styles_root_);
  }

  // Where the field's result lies. A field whose code and end sit in different containers
  // (a table cell and the body) cannot be rewritten paragraph by paragraph: it is left.
  std::optional<Plan> Locate(TocField field) {
    Plan plan;
    const pugi::xml_node code_end = field.separate_run ? field.separate_run : field.last_code_run;
    plan.first = ParagraphOf(code_end);
    plan.last = ParagraphOf(field.end_run);
    if (!plan.first || !plan.last || plan.first.parent() != plan.last.parent()) return std::nullopt;
    bool ordered = plan.first == plan.last;
    for (pugi::xml_node p = plan.first.next_sibling(); p && !ordered; p = p.next_sibling()) ordered = p == plan.last;
    if (!ordered) return std::nullopt;
    if (!unit_of_.count(Key(plan.first)) || !unit_of_.count(Key(plan.last))) return std::nullopt;
    // Sharing a paragraph, the code's end and the field's end must sit in different children
    // of it, for the end to move to a paragraph of its own.
    if (plan.first == plan.last && TopChild(code_end, plan.first) == TopChild(field.end_run, plan.first)) {
      return std::nullopt;
    }
    // The old result is no heading of any contents.
    for (pugi::xml_node p = plan.first; p != plan.last;) {
      p = p.next_sibling();
      MarkInResult(p);
    }
    plan.text_width = TextWidth(unit_of_[Key(plan.last)]);
    plan.field = std::move(field);
    return plan;
  }

  void MarkInResult(pugi::xml_node node) {
    if (wml::Is(node, name::kP)) {
      in_result_.insert(Key(node));
      return;
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) MarkInResult(child);
    }
  }

  // The text width of the section that holds the unit: its page width less its margins.
  int TextWidth(size_t unit) const {
    pugi::xml_node section = body_.child(name::kSectPr);
    for (size_t i = unit; i < index_.Units().size(); ++i) {
      const Unit& u = index_.Units()[i];
      if (u.kind == UnitKind::kParagraph && wml::EndsSection(u.node)) {
        section = wml::ParagraphProperties(u.node).child(name::kSectPr);
        break;
      }
    }
    const pugi::xml_node size = section.child(n::kPgSz);
    const pugi::xml_node margins = section.child(n::kPgMar);
    const int width = size.attribute(n::kW).as_int(0) - margins.attribute(n::kLeft).as_int(0) -
                      margins.attribute(n::kRight).as_int(0) - margins.attribute(n::kGutter).as_int(0);
    return size && width > 0 ? width : kDefaultTextWidth;
  }

  // The contents level a paragraph has under a field's switches, 0 for none.
  int LevelOf(const pugi::xml_node& paragraph, const TocSwitches& switches) const {
    const std::string style = styles_->StyleOf(paragraph);
    for (const auto& [style_name, level] : switches.custom_styles) {
      if (styles_->IsNamed(style, style_name)) return level;
    }
    const LevelRange range = switches.outline_styles.value_or(LevelRange{});
    if (switches.paragraph_outline) {
      const pugi::xml_node own = wml::ParagraphProperties(paragraph).child(n::kOutlineLvl);
      if (own) {
        const int value = own.attribute(n::kVal).as_int(9);
        const int level = value >= 0 && value < 9 ? value + 1 : 0;
        return range.Contains(level) ? level : 0;
      }
    }
    if (!switches.outline_styles) return 0;
    const int level = styles_->OutlineLevel(style);
    return range.Contains(level) ? level : 0;
  }

  // The units [first, last] a bookmark spans, or nothing when the document has no such bookmark.
  std::optional<std::pair<size_t, size_t>> BookmarkUnits(const std::u16string& bookmark) const {
    const std::string wanted = rt::ToUtf8(bookmark);
    std::string id;
    std::optional<size_t> first;
    for (size_t i = 0; i < index_.Units().size(); ++i) {
      const Unit& unit = index_.Units()[i];
      if (unit.kind != UnitKind::kParagraph) continue;
      std::optional<std::pair<size_t, size_t>> span;
      EachElement(unit.node, [&](const pugi::xml_node& mark) {
        if (span) return;
        if (!first && n::Is(mark, n::kBookmarkStart) && wanted == mark.attribute(n::kNameAttr).value()) {
          first = i;
          id = mark.attribute(n::kId).value();
        }
        if (first && n::Is(mark, n::kBookmarkEnd) && id == mark.attribute(n::kId).value()) span = {*first, i};
      });
      if (span) return span;
    }
    if (first) return std::make_pair(*first, index_.Units().size() - 1);
    return std::nullopt;
  }

  void CollectEntries(std::vector<Plan>& plans) {
    ListLabels labels(numbering_dom_.document_element(), *styles_);
    std::vector<std::optional<std::pair<size_t, size_t>>> scopes;
    for (const Plan& plan : plans) {
      if (plan.field.switches.bookmark.empty()) {
        scopes.push_back(std::make_pair(size_t{0}, index_.Units().size()));
      } else {
        scopes.push_back(BookmarkUnits(plan.field.switches.bookmark));
      }
    }
    for (size_t i = 0; i < index_.Units().size(); ++i) {
      const Unit& unit = index_.Units()[i];
      if (unit.kind != UnitKind::kParagraph) continue;
      // Every paragraph is counted, so that list numbers come out as in the document.
      const ListLabel label = labels.Next(unit.node);
      if (in_result_.count(Key(unit.node))) continue;
      for (size_t f = 0; f < plans.size(); ++f) {
        if (!scopes[f] || i < scopes[f]->first || i > scopes[f]->second) continue;
        const TocSwitches& switches = plans[f].field.switches;
        const int level = LevelOf(unit.node, switches);
        if (level == 0) continue;
        const std::u16string text = EntryText(index_.Substr(unit.start, unit.length - 1), switches);
        if (IsBlankText(text)) continue;
        // The number keeps what follows it in the heading: a tab there is a tab here too,
        // as Word writes it, whatever \w says of tabs in the heading's own text.
        plans[f].entries.push_back(Entry{i, level, label.text.empty() ? text : label.text + label.suffix + text});
      }
    }
  }

  void ReadBookmarks() {
    EachElement(body_, [&](const pugi::xml_node& node) {
      if (!n::Is(node, n::kBookmarkStart)) return;
      used_names_.insert(node.attribute(n::kNameAttr).value());
      next_id_ = std::max(next_id_, node.attribute(n::kId).as_llong(0) + 1);
    });
  }

  // The "_Toc" bookmark around the heading, added when it has none.
  std::string BookmarkOn(pugi::xml_node paragraph) {
    const auto known = bookmark_of_.find(Key(paragraph));
    if (known != bookmark_of_.end()) return known->second;
    std::string bookmark;
    EachElement(paragraph, [&](const pugi::xml_node& node) {
      const std::string_view name_value = node.attribute(n::kNameAttr).value();
      if (bookmark.empty() && n::Is(node, n::kBookmarkStart) && name_value.substr(0, 4) == "_Toc") {
        bookmark = std::string(name_value);
      }
    });
    if (!bookmark.empty()) return bookmark_of_[Key(paragraph)] = bookmark;
    do {
      bookmark = "_Toc" + std::to_string(next_name_++);
    } while (used_names_.count(bookmark));
    used_names_.insert(bookmark);
    const std::string id = std::to_string(next_id_++);
    const pugi::xml_node content = wml::FirstContentChild(paragraph);
    pugi::xml_node start = content ? paragraph.insert_child_before(n::kBookmarkStart, content)
                                   : paragraph.append_child(n::kBookmarkStart);
    start.append_attribute(n::kId) = id.c_str();
    start.append_attribute(n::kNameAttr) = bookmark.c_str();
    paragraph.append_child(n::kBookmarkEnd).append_attribute(n::kId) = id.c_str();
    return bookmark_of_[Key(paragraph)] = bookmark;
  }

  // --- writing a result ---

  static pugi::xml_node AddRun(pugi::xml_node parent, bool web_hidden, bool bold = false) {
    pugi::xml_node run = parent.append_child(name::kR);
    pugi::xml_node properties = run.append_child(name::kRPr);
    if (bold) {
      properties.append_child(n::kB);
      properties.append_child(n::kBCs);
    }
    properties.append_child(n::kNoProof);
    if (web_hidden) properties.append_child(n::kWebHidden);
    return run;
  }

  static void AddFieldChar(pugi::xml_node parent, const char* type, bool web_hidden) {
    AddRun(parent, web_hidden).append_child(n::kFldChar).append_attribute(n::kFldCharType) = type;
  }

  // Text as runs: tabs, line breaks and non-breaking hyphens as their elements.
  static void AddText(pugi::xml_node parent, std::u16string_view text, bool web_hidden = false) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      const bool special = i < text.size() && (text[i] == u'\t' || text[i] == u'\v' || text[i] == u'\x1E');
      if (i < text.size() && !special) continue;
      if (i > start) wml::AppendText(AddRun(parent, web_hidden), text.substr(start, i - start));
      if (special) {
        const char* element = text[i] == u'\t' ? name::kTab : text[i] == u'\v' ? name::kBr : name::kNoBreakHyphen;
        AddRun(parent, web_hidden).append_child(element);
      }
      start = i + 1;
    }
  }

  void SetEntryProperties(pugi::xml_node paragraph, const Entry& entry, int text_width) {
    pugi::xml_node old = paragraph.child(name::kPPr);
    pugi::xml_node section = old.child(name::kSectPr);
    pugi::xml_node properties = old ? paragraph.insert_child_before(name::kPPr, old)
                                    : paragraph.prepend_child(name::kPPr);
    const std::string style = styles_->EnsureContentsStyle(entry.level);
    if (!style.empty()) properties.append_child(n::kPStyle).append_attribute(n::kVal) = style.c_str();
    pugi::xml_node tab = properties.append_child(n::kTabs).append_child(n::kTab);
    tab.append_attribute(n::kVal) = "right";
    tab.append_attribute(n::kLeader) = "dot";
    tab.append_attribute(n::kPos) = std::to_string(text_width).c_str();
    properties.append_child(name::kRPr).append_child(n::kNoProof);
    if (section) properties.append_move(section);
    if (old) paragraph.remove_child(old);
  }

  void WriteEntry(pugi::xml_node paragraph, const Entry& entry, const TocSwitches& switches,
                  const std::map<long, std::u16string>& pages) {
    pugi::xml_node content = paragraph;
    std::string bookmark;
    if (switches.hyperlinks) {
      bookmark = BookmarkOn(index_.Units()[entry.unit].node);
      content = paragraph.append_child(n::kHyperlink);
      content.append_attribute(n::kAnchor) = bookmark.c_str();
      content.append_attribute(n::kHistory) = "1";
    }
    AddText(content, entry.text);
    if (switches.no_page_numbers && switches.no_page_numbers->Contains(entry.level)) return;
    const bool hidden = switches.web_hidden;
    if (switches.separator) {
      AddText(content, *switches.separator, hidden);
    } else {
      AddRun(content, hidden).append_child(name::kTab);
    }
    const std::u16string& page = pages.at(static_cast<long>(index_.Units()[entry.unit].start));
    if (bookmark.empty()) {
      AddText(content, page, hidden);
      return;
    }
    AddFieldChar(content, "begin", hidden);
    pugi::xml_node code = AddRun(content, hidden).append_child(n::kInstrText);
    code.append_attribute(name::kXmlSpace) = "preserve";
    code.append_child(pugi::node_pcdata).set_value((" PAGEREF " + bookmark + " \\h ").c_str());
    AddFieldChar(content, "separate", hidden);
    AddText(content, page, hidden);
    AddFieldChar(content, "end", hidden);
  }

  // Removes what follows `from` inside `stop` (from `from`'s level up to `stop`'s children).
  void RemoveAfter(pugi::xml_node from, const pugi::xml_node& stop) {
    for (pugi::xml_node node = from; node && node != stop; node = node.parent()) {
      while (node.next_sibling()) Remove(node.next_sibling());
    }
  }

  // Removes what comes before `to` inside `stop`, but a paragraph's properties.
  void RemoveBefore(pugi::xml_node to, const pugi::xml_node& stop) {
    for (pugi::xml_node node = to; node && node != stop; node = node.parent()) {
      while (node.previous_sibling() && !wml::Is(node.previous_sibling(), name::kPPr)) Remove(node.previous_sibling());
    }
  }

  // Removes a piece of the old result, noting the bookmarks that end or start in it.
  void Remove(pugi::xml_node node) {
    auto note = [this](const pugi::xml_node& element) {
      if (n::Is(element, n::kBookmarkStart)) removed_starts_.insert(element.attribute(n::kId).value());
      if (n::Is(element, n::kBookmarkEnd)) removed_ends_.insert(element.attribute(n::kId).value());
    };
    note(node);
    EachElement(node, note);
    node.parent().remove_child(node);
  }

  // A bookmark that began or ended in an old result loses its other half too, so that no
  // half-bookmark is left behind.
  void RemoveBookmarkHalves() {
    if (removed_starts_.empty() && removed_ends_.empty()) return;
    std::vector<pugi::xml_node> halves;
    EachElement(body_, [&](const pugi::xml_node& node) {
      const std::string id = node.attribute(n::kId).value();
      if ((n::Is(node, n::kBookmarkEnd) && removed_starts_.count(id)) ||
          (n::Is(node, n::kBookmarkStart) && removed_ends_.count(id))) {
        halves.push_back(node);
      }
    });
    for (pugi::xml_node half : halves) half.parent().remove_child(half);
  }

  // Removes the old result: everything between the separator and the end of the field.
  void RemoveResult(const TocField& field, pugi::xml_node first, pugi::xml_node last) {
    if (first == last) {
      const pugi::xml_node code_side = TopChild(field.separate_run, first);
      const pugi::xml_node end_side = TopChild(field.end_run, first);
      RemoveAfter(field.separate_run, code_side);
      RemoveBefore(field.end_run, end_side);
      while (code_side.next_sibling() != end_side) Remove(code_side.next_sibling());
      return;
    }
    RemoveAfter(field.separate_run, first);
    RemoveBefore(field.end_run, last);
    while (first.next_sibling() != last) Remove(first.next_sibling());
  }

  // Moves the field's end, and what follows it, out of the paragraph that holds the code into
  // a new one after it, which keeps the paragraph's properties (and any section break).
  static pugi::xml_node SplitOffEnd(const TocField& field, pugi::xml_node paragraph) {
    pugi::xml_node end_paragraph = paragraph.parent().insert_child_after(name::kP, paragraph);
    pugi::xml_node properties = paragraph.child(name::kPPr);
    if (properties) {
      end_paragraph.append_copy(properties);
      if (pugi::xml_node section = properties.child(name::kSectPr)) properties.remove_child(section);
    }
    for (pugi::xml_node moving = TopChild(field.end_run, paragraph); moving;) {
      const pugi::xml_node next = moving.next_sibling();
      end_paragraph.append_move(moving);
      moving = next;
    }
    return end_paragraph;
  }

  void Write(Plan& plan, const std::map<long, std::u16string>& pages) {
    TocField& field = plan.field;
    if (!field.separate_run) {
      field.separate_run = field.last_code_run.parent().insert_child_after(name::kR, field.last_code_run);
      field.separate_run.append_child(n::kFldChar).append_attribute(n::kFldCharType) = "separate";
    }
    pugi::xml_node first = plan.first;
    pugi::xml_node last = plan.last;
    RemoveResult(field, first, last);
    if (plan.entries.empty()) {
      // Word's sentence stands where the result stood, in the paragraph of the code.
      pugi::xml_node sentence = AddRun(first, false, true);
      wml::AppendText(sentence, kNoContentsEntries);
      first.insert_move_after(sentence, TopChild(field.separate_run, first));
      return;
    }
    // As in Word, the entries are paragraphs of their own and the field ends in the
    // paragraph after the last of them.
    if (first == last) last = SplitOffEnd(field, first);
    EnsureStylesPart();
    for (size_t i = 0; i < plan.entries.size(); ++i) {
      pugi::xml_node paragraph = i == 0 ? first : first.parent().insert_child_before(name::kP, last);
      SetEntryProperties(paragraph, plan.entries[i], plan.text_width);
      WriteEntry(paragraph, plan.entries[i], field.switches, pages);
    }
  }

  Document& document_;
  const PageOf& page_of_;
  pugi::xml_document dom_;
  pugi::xml_node body_;
  wml::Names names_;  // the copy's, for the stream index (which keeps a pointer to it)
  StreamIndex index_;
  std::map<NodeKey, size_t> unit_of_;
  std::set<NodeKey> in_result_;

  std::string styles_part_;
  pugi::xml_document styles_dom_;
  pugi::xml_node styles_root_;
  std::optional<ParagraphStyles> styles_;
  pugi::xml_document numbering_dom_;

  std::set<std::string> used_names_;
  std::set<std::string> removed_starts_, removed_ends_;
  std::map<NodeKey, std::string> bookmark_of_;
  long long next_id_ = 0;
  long long next_name_ = 100000001;
};

}  // namespace

int UpdateTablesOfContents(Document& document, const PageOf& page_of) {
  document.RequireOpen();
  return Updater(document, page_of).Run();
}

}  // namespace word::server
