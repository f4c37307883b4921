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
#include "platform/word/server/toc_styles.h"
#include "platform/word/server/toc_switches.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/story_text.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

using wml::Names;
using wml::Unit;
using wml::UnitKind;

constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr std::string_view kTransitionalStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr std::string_view kStrictStylesRelationship = "http://purl.oclc.org/ooxml/officeDocument/relationships/styles";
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

// The child of `paragraph` that holds `node`.
pugi::xml_node TopChild(pugi::xml_node node, const pugi::xml_node& paragraph) {
  while (node && node.parent() != paragraph) node = node.parent();
  return node;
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
  explicit FieldFinder(const Names& names) : names_(names) {}

  std::vector<TocField> Find(const pugi::xml_node& body) {
    Walk(body, 0);
    return std::move(found_);
  }

 private:
  struct Open {
    pugi::xml_node begin_run, last_code_run, separate_run;
    std::u16string code;
  };

  void Walk(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (names_.Is(child, "r")) {
        Run(child);
      } else if (!names_.Is(child, "del") && !names_.Is(child, "moveFrom") && !names_.Is(child, "pPr") &&
                 !names_.Is(child, "sectPr")) {
        Walk(child, depth + 1);
      }
    }
  }

  void Run(const pugi::xml_node& run) {
    for (pugi::xml_node child : run.children()) {
      if (names_.Is(child, "fldChar")) {
        const std::string_view type = names_.Value(child, "fldCharType");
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
      } else if (names_.Is(child, "instrText") && !open_.empty() && !open_.back().separate_run) {
        open_.back().code += wml::GetText(child);
        open_.back().last_code_run = run;
      }
    }
  }

  const Names& names_;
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
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == 0xA0; });
}

class Updater {
 public:
  Updater(Document& document, const PageOf& page_of) : document_(document), page_of_(page_of) {}

  int Run() {
    document_.story().End();  // the story as indexed, with the final paragraph Word adds
    const std::string xml = document_.story().ToXml();
    dom_ = wml::ParseXml(xml, document_.main_part_name());
    names_ = Names::Of(dom_, xml);
    body_ = names_.Child(dom_.document_element(), "body");
    if (!body_) return 0;
    MakeContentsFieldsComplex();
    std::vector<TocField> fields = FieldFinder(names_).Find(body_);
    if (fields.empty()) return 0;

    story_ = wml::ReadStory(names_, body_);
    for (size_t i = 0; i < story_.units.size(); ++i) {
      if (story_.units[i].kind == UnitKind::kParagraph) unit_of_[Key(story_.units[i].node)] = i;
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
        const long at = static_cast<long>(story_.units[entry.unit].start);
        if (!pages.count(at)) pages[at] = page_of_ ? page_of_(at) : std::u16string();
      }
    }

    ReadBookmarks();
    for (Plan& plan : plans) Write(plan, pages);
    RemoveBookmarkHalves();

    if (styles_root_ && styles_->Changed()) document_.package().Set(styles_part_, wml::SerializeXml(styles_dom_));
    document_.ReplaceStory(story::Story(std::move(dom_)));
    document_.MarkChanged();
    return static_cast<int>(plans.size());
  }

 private:
  // --- reading ---

  // A contents field written as a simple field holds its result inside one paragraph; as a
  // complex field (what Word itself writes) it can hold a paragraph for each entry.
  void MakeContentsFieldsComplex() {
    std::vector<pugi::xml_node> simple;
    EachElement(body_, [&](const pugi::xml_node& node) {
      if (names_.Is(node, "fldSimple") && ReadTocSwitches(rt::FromUtf8(names_.Value(node, "instr")))) {
        simple.push_back(node);
      }
    });
    for (pugi::xml_node field : simple) {
      pugi::xml_node parent = field.parent();
      FieldChar(names_.InsertChildBefore(parent, "r", field), "begin");
      SetCode(names_.InsertChildBefore(parent, "r", field), names_.Value(field, "instr"));
      FieldChar(names_.InsertChildBefore(parent, "r", field), "separate");
      while (field.first_child()) parent.insert_move_before(field.first_child(), field);
      FieldChar(names_.InsertChildBefore(parent, "r", field), "end");
      parent.remove_child(field);
    }
  }

  void LoadStyles() {
    package::Package& package = document_.package();
    const std::string& main = document_.main_part_name();
    styles_part_ = PartOfKind(package, main, "styles");
    if (!styles_part_.empty()) ReadStyles(package.Get(styles_part_));
    else styles_.emplace(pugi::xml_node(), Names());
    const std::string numbering_part = PartOfKind(package, main, "numbering");
    if (!numbering_part.empty()) {
      const std::string& bytes = package.Get(numbering_part);
      pugi::xml_document numbering = wml::ParseXml(bytes, numbering_part);
      const Names names = Names::Of(numbering, bytes);
      labels_.emplace(numbering.document_element(), names);
    } else {
      labels_.emplace(pugi::xml_node(), Names());
    }
  }

  void ReadStyles(const std::string& bytes) {
    styles_dom_ = wml::ParseXml(bytes, styles_part_);
    styles_root_ = styles_dom_.document_element();
    styles_.emplace(styles_root_, Names::Of(styles_dom_, bytes));
  }

  // The styles part, made when the document has none: the entries need their styles.
  void EnsureStylesPart() {
    if (styles_root_) return;
    const bool strict = names_.Strict();
    const std::string root = std::string("<w:styles xmlns:w=\"") +
                             (strict ? wml::kStrictMainNamespace : wml::kMainNamespace) + "\"/>";
    styles_part_ = EnsurePartOfKind(document_.package(), document_.main_part_name(), "styles", "word/styles.xml",
                                    kStylesContentType,
                                    strict ? kStrictStylesRelationship : kTransitionalStylesRelationship, root);
    ReadStyles(document_.package().Get(styles_part_));
  }

  // Where the field's result lies. A field whose code and end sit in different containers
  // (a table cell and the body) cannot be rewritten paragraph by paragraph: it is left.
  std::optional<Plan> Locate(TocField field) {
    Plan plan;
    const pugi::xml_node code_end = field.separate_run ? field.separate_run : field.last_code_run;
    plan.first = Paragraph(code_end);
    plan.last = Paragraph(field.end_run);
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

  pugi::xml_node Paragraph(pugi::xml_node node) const {
    while (node && !names_.Is(node, "p")) node = node.parent();
    return node;
  }

  void MarkInResult(const pugi::xml_node& node) {
    if (names_.Is(node, "p")) in_result_.insert(Key(node));
    EachElement(node, [&](const pugi::xml_node& inner) {
      if (names_.Is(inner, "p")) in_result_.insert(Key(inner));
    });
  }

  // The text width of the section that holds the unit: its page width less its margins.
  int TextWidth(size_t unit) const {
    pugi::xml_node section = names_.Child(body_, "sectPr");
    for (size_t i = unit; i < story_.units.size(); ++i) {
      const Unit& u = story_.units[i];
      if (u.kind == UnitKind::kParagraph && wml::EndsSection(names_, u.node)) {
        section = names_.Child(wml::ParagraphProperties(names_, u.node), "sectPr");
        break;
      }
    }
    const pugi::xml_node size = names_.Child(section, "pgSz");
    const pugi::xml_node margins = names_.Child(section, "pgMar");
    auto twips = [&](const pugi::xml_node& node, const char* local) { return names_.Attribute(node, local).as_int(0); };
    const int width = twips(size, "w") - twips(margins, "left") - twips(margins, "right") - twips(margins, "gutter");
    return size && width > 0 ? width : kDefaultTextWidth;
  }

  std::string StyleOf(const pugi::xml_node& paragraph) const {
    const pugi::xml_node properties = wml::ParagraphProperties(names_, paragraph);
    return styles_->StyleOf(names_.Value(names_.Child(properties, "pStyle"), "val"));
  }

  // The contents level a paragraph has under a field's switches, 0 for none.
  int LevelOf(const pugi::xml_node& paragraph, const std::string& style, const TocSwitches& switches) const {
    for (const auto& [style_name, level] : switches.custom_styles) {
      if (styles_->IsNamed(style, style_name)) return level;
    }
    const LevelRange range = switches.outline_styles.value_or(LevelRange{});
    if (switches.paragraph_outline) {
      const pugi::xml_node own = names_.Child(wml::ParagraphProperties(names_, paragraph), "outlineLvl");
      if (own) {
        const int value = names_.Attribute(own, "val").as_int(9);
        const int level = value >= 0 && value < 9 ? value + 1 : 0;
        return range.Contains(level) ? level : 0;
      }
    }
    if (!switches.outline_styles) return 0;
    const int level = styles_->OutlineLevel(style);
    return range.Contains(level) ? level : 0;
  }

  // The units [first, last] a bookmark spans; nothing when the document has no such bookmark.
  std::optional<std::pair<size_t, size_t>> BookmarkUnits(const std::u16string& bookmark) const {
    const std::string wanted = rt::ToUtf8(bookmark);
    std::string id;
    std::optional<size_t> first;
    for (size_t i = 0; i < story_.units.size(); ++i) {
      const Unit& unit = story_.units[i];
      if (unit.kind != UnitKind::kParagraph) continue;
      std::optional<std::pair<size_t, size_t>> span;
      EachElement(unit.node, [&](const pugi::xml_node& mark) {
        if (span) return;
        if (!first && names_.Is(mark, "bookmarkStart") && wanted == names_.Value(mark, "name")) {
          first = i;
          id = names_.Value(mark, "id");
        }
        if (first && names_.Is(mark, "bookmarkEnd") && id == names_.Value(mark, "id")) span = {*first, i};
      });
      if (span) return span;
    }
    if (first) return std::make_pair(*first, story_.units.size() - 1);
    return std::nullopt;
  }

  // The label the paragraph's list gives it (counted for every paragraph in order).
  ListLabel LabelOf(const pugi::xml_node& paragraph, const std::string& style) {
    const ListChoice own = ReadListChoice(names_, names_.Child(wml::ParagraphProperties(names_, paragraph), "numPr"));
    ListChoice choice = own;
    if (!choice.num_id || !choice.level) {
      const ListChoice from_style = styles_->Numbering(style);
      if (!choice.num_id) choice.num_id = from_style.num_id;
      if (!choice.level) choice.level = from_style.level;
    }
    if (!choice.num_id) return {};
    return labels_->Next(*choice.num_id, choice.level.value_or(0));
  }

  void CollectEntries(std::vector<Plan>& plans) {
    std::vector<std::optional<std::pair<size_t, size_t>>> scopes;
    for (const Plan& plan : plans) {
      if (plan.field.switches.bookmark.empty()) {
        scopes.push_back(std::make_pair(size_t{0}, story_.units.size()));
      } else {
        scopes.push_back(BookmarkUnits(plan.field.switches.bookmark));
      }
    }
    for (size_t i = 0; i < story_.units.size(); ++i) {
      const Unit& unit = story_.units[i];
      if (unit.kind != UnitKind::kParagraph) continue;
      const std::string style = StyleOf(unit.node);
      // Every paragraph is counted, so that list numbers come out as in the document.
      const ListLabel label = LabelOf(unit.node, style);
      if (in_result_.count(Key(unit.node))) continue;
      for (size_t f = 0; f < plans.size(); ++f) {
        if (!scopes[f] || i < scopes[f]->first || i > scopes[f]->second) continue;
        const TocSwitches& switches = plans[f].field.switches;
        const int level = LevelOf(unit.node, style, switches);
        if (level == 0) continue;
        const std::u16string text =
            EntryText(std::u16string_view(story_.text).substr(static_cast<size_t>(unit.start),
                                                               static_cast<size_t>(unit.length - 1)),
                      switches);
        if (IsBlankText(text)) continue;
        // The number keeps what follows it in the heading: a tab there is a tab here too,
        // as Word writes it, whatever \w says of tabs in the heading's own text.
        plans[f].entries.push_back(Entry{i, level, label.text.empty() ? text : label.text + label.suffix + text});
      }
    }
  }

  void ReadBookmarks() {
    EachElement(body_, [&](const pugi::xml_node& node) {
      if (!names_.Is(node, "bookmarkStart")) return;
      used_names_.insert(names_.Value(node, "name"));
      next_id_ = std::max(next_id_, names_.Attribute(node, "id").as_llong(0) + 1);
    });
  }

  // --- writing ---

  // The "_Toc" bookmark around the heading, added when it has none.
  std::string BookmarkOn(pugi::xml_node paragraph) {
    const auto known = bookmark_of_.find(Key(paragraph));
    if (known != bookmark_of_.end()) return known->second;
    std::string bookmark;
    EachElement(paragraph, [&](const pugi::xml_node& node) {
      const std::string_view name = names_.Value(node, "name");
      if (bookmark.empty() && names_.Is(node, "bookmarkStart") && name.substr(0, 4) == "_Toc") bookmark = name;
    });
    if (!bookmark.empty()) return bookmark_of_[Key(paragraph)] = bookmark;
    do {
      bookmark = "_Toc" + std::to_string(next_name_++);
    } while (used_names_.count(bookmark));
    used_names_.insert(bookmark);
    const std::string id = std::to_string(next_id_++);
    const pugi::xml_node content = wml::FirstContentChild(names_, paragraph);
    pugi::xml_node start = content ? names_.InsertChildBefore(paragraph, "bookmarkStart", content)
                                   : names_.AppendChild(paragraph, "bookmarkStart");
    names_.SetAttribute(start, "id", id);
    names_.SetAttribute(start, "name", bookmark);
    names_.SetAttribute(names_.AppendChild(paragraph, "bookmarkEnd"), "id", id);
    return bookmark_of_[Key(paragraph)] = bookmark;
  }

  // A run of an entry: not checked for spelling; hidden in a web view when \z asks for it.
  pugi::xml_node AddRun(pugi::xml_node parent, bool web_hidden, bool bold = false) {
    pugi::xml_node run = names_.AppendChild(parent, "r");
    pugi::xml_node properties = names_.AppendChild(run, "rPr");
    if (bold) {
      names_.AppendChild(properties, "b");
      names_.AppendChild(properties, "bCs");
    }
    names_.AppendChild(properties, "noProof");
    if (web_hidden) names_.AppendChild(properties, "webHidden");
    return run;
  }

  void FieldChar(pugi::xml_node run, const char* type) {
    names_.SetAttribute(names_.AppendChild(run, "fldChar"), "fldCharType", type);
  }

  void SetCode(pugi::xml_node run, std::string_view code) {
    pugi::xml_node text = names_.AppendChild(run, "instrText");
    text.append_attribute(wml::kXmlSpace) = "preserve";
    text.append_child(pugi::node_pcdata).set_value(std::string(code).c_str());
  }

  // Text as runs: tabs, line breaks and non-breaking hyphens as their elements.
  void AddText(pugi::xml_node parent, std::u16string_view text, bool web_hidden = false) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      const bool special = i < text.size() && (text[i] == u'\t' || text[i] == u'\v' || text[i] == u'\x1E');
      if (i < text.size() && !special) continue;
      if (i > start) wml::AppendText(names_, AddRun(parent, web_hidden), text.substr(start, i - start));
      if (special) {
        const char* element = text[i] == u'\t' ? "tab" : text[i] == u'\v' ? "br" : "noBreakHyphen";
        names_.AppendChild(AddRun(parent, web_hidden), element);
      }
      start = i + 1;
    }
  }

  // An entry's paragraph properties: its level's style and a right tab with dot leaders at
  // the right margin. A section break the paragraph ended stays with it.
  void SetEntryProperties(pugi::xml_node paragraph, const Entry& entry, int text_width) {
    const pugi::xml_node old = wml::ParagraphProperties(names_, paragraph);
    const pugi::xml_node section = names_.Child(old, "sectPr");
    pugi::xml_node properties =
        old ? names_.InsertChildBefore(paragraph, "pPr", old) : names_.PrependChild(paragraph, "pPr");
    const std::string style = styles_->EnsureContentsStyle(entry.level);
    if (!style.empty()) names_.SetAttribute(names_.AppendChild(properties, "pStyle"), "val", style);
    pugi::xml_node tab = names_.AppendChild(names_.AppendChild(properties, "tabs"), "tab");
    names_.SetAttribute(tab, "val", names_.Strict() ? "end" : "right");
    names_.SetAttribute(tab, "leader", "dot");
    names_.SetAttribute(tab, "pos", std::to_string(text_width));
    names_.AppendChild(names_.AppendChild(properties, "rPr"), "noProof");
    if (section) properties.append_move(section);
    if (old) paragraph.remove_child(old);
  }

  void WriteEntry(pugi::xml_node paragraph, const Entry& entry, const TocSwitches& switches,
                  const std::map<long, std::u16string>& pages) {
    pugi::xml_node content = paragraph;
    std::string bookmark;
    if (switches.hyperlinks) {
      bookmark = BookmarkOn(story_.units[entry.unit].node);
      content = names_.AppendChild(paragraph, "hyperlink");
      names_.SetAttribute(content, "anchor", bookmark);
      names_.SetAttribute(content, "history", "1");
    }
    AddText(content, entry.text);
    if (switches.no_page_numbers && switches.no_page_numbers->Contains(entry.level)) return;
    const bool hidden = switches.web_hidden;
    if (switches.separator) {
      AddText(content, *switches.separator, hidden);
    } else {
      names_.AppendChild(AddRun(content, hidden), "tab");
    }
    const std::u16string& page = pages.at(static_cast<long>(story_.units[entry.unit].start));
    if (bookmark.empty()) {
      AddText(content, page, hidden);
      return;
    }
    // As Word writes it: the number is a PAGEREF field to the heading's bookmark.
    FieldChar(AddRun(content, hidden), "begin");
    SetCode(AddRun(content, hidden), " PAGEREF " + bookmark + " \\h ");
    FieldChar(AddRun(content, hidden), "separate");
    AddText(content, page, hidden);
    FieldChar(AddRun(content, hidden), "end");
  }

  // Removes what follows `from` inside `stop` (from `from`'s level up to `stop`'s children).
  void RemoveAfter(const pugi::xml_node& from, const pugi::xml_node& stop) {
    for (pugi::xml_node node = from; node && node != stop; node = node.parent()) {
      while (node.next_sibling()) Remove(node.next_sibling());
    }
  }

  // Removes what comes before `to` inside `stop`, but a paragraph's properties.
  void RemoveBefore(const pugi::xml_node& to, const pugi::xml_node& stop) {
    for (pugi::xml_node node = to; node && node != stop; node = node.parent()) {
      while (node.previous_sibling() && !names_.Is(node.previous_sibling(), "pPr")) Remove(node.previous_sibling());
    }
  }

  // Removes a piece of the old result, noting the bookmarks that start or end in it.
  void Remove(pugi::xml_node node) {
    auto note = [this](const pugi::xml_node& element) {
      if (names_.Is(element, "bookmarkStart")) removed_starts_.insert(names_.Value(element, "id"));
      if (names_.Is(element, "bookmarkEnd")) removed_ends_.insert(names_.Value(element, "id"));
    };
    note(node);
    EachElement(node, note);
    node.parent().remove_child(node);
  }

  // A bookmark that began or ended in an old result loses its other half too, so that no
  // half of a bookmark is left behind.
  void RemoveBookmarkHalves() {
    if (removed_starts_.empty() && removed_ends_.empty()) return;
    std::vector<pugi::xml_node> halves;
    EachElement(body_, [&](const pugi::xml_node& node) {
      const std::string id = names_.Value(node, "id");
      if ((names_.Is(node, "bookmarkEnd") && removed_starts_.count(id)) ||
          (names_.Is(node, "bookmarkStart") && removed_ends_.count(id))) {
        halves.push_back(node);
      }
    });
    for (pugi::xml_node half : halves) half.parent().remove_child(half);
  }

  // Removes the old result: everything between the field's separator and its end.
  void RemoveResult(const TocField& field, const pugi::xml_node& first, const pugi::xml_node& last) {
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
  pugi::xml_node SplitOffEnd(const TocField& field, pugi::xml_node paragraph) {
    pugi::xml_node end_paragraph = names_.InsertChildAfter(paragraph.parent(), "p", paragraph);
    pugi::xml_node properties = wml::ParagraphProperties(names_, paragraph);
    if (properties) {
      end_paragraph.append_copy(properties);
      if (pugi::xml_node section = names_.Child(properties, "sectPr")) properties.remove_child(section);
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
      field.separate_run = names_.InsertChildAfter(field.last_code_run.parent(), "r", field.last_code_run);
      FieldChar(field.separate_run, "separate");
    }
    pugi::xml_node first = plan.first;
    pugi::xml_node last = plan.last;
    RemoveResult(field, first, last);
    if (plan.entries.empty()) {
      // Word's sentence stands where the result stood, in the paragraph of the code.
      pugi::xml_node sentence = AddRun(first, false, true);
      wml::AppendText(names_, sentence, kNoContentsEntries);
      first.insert_move_after(sentence, TopChild(field.separate_run, first));
      return;
    }
    // As in Word, the entries are paragraphs of their own and the field ends in the
    // paragraph after the last of them.
    if (first == last) last = SplitOffEnd(field, first);
    EnsureStylesPart();
    for (size_t i = 0; i < plan.entries.size(); ++i) {
      pugi::xml_node paragraph = i == 0 ? first : names_.InsertChildBefore(first.parent(), "p", last);
      SetEntryProperties(paragraph, plan.entries[i], plan.text_width);
      WriteEntry(paragraph, plan.entries[i], field.switches, pages);
    }
  }

  Document& document_;
  const PageOf& page_of_;
  pugi::xml_document dom_;
  Names names_;
  pugi::xml_node body_;
  wml::StoryText story_;
  std::map<NodeKey, size_t> unit_of_;
  std::set<NodeKey> in_result_;

  std::string styles_part_;
  pugi::xml_document styles_dom_;
  pugi::xml_node styles_root_;
  std::optional<ParagraphStyles> styles_;
  std::optional<ListLabels> labels_;

  std::set<std::string> used_names_;
  std::map<NodeKey, std::string> bookmark_of_;
  std::set<std::string> removed_starts_, removed_ends_;
  long long next_id_ = 0;
  long long next_name_ = 100000001;
};

}  // namespace

int UpdateTablesOfContents(Document& document, const PageOf& page_of) {
  document.RequireOpen();
  return Updater(document, page_of).Run();
}

}  // namespace word::server
