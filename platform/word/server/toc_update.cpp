#include "platform/word/server/toc_update.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/runtime/utf16.h"
#include "platform/word/package/part_types.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/document_parts.h"
#include "platform/word/server/internal/heading_bookmarks.h"
#include "platform/word/server/internal/toc_fields.h"
#include "platform/word/server/internal/toc_result.h"
#include "platform/word/server/internal/toc_styles.h"
#include "platform/word/server/internal/toc_switches.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/bookmarks.h"
#include "platform/word/wml/empty_part.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/numbering.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/sections.h"
#include "platform/word/wml/story_text.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

using wml::Names;
using wml::Unit;
using wml::UnitKind;

// The text width of a Letter page with Word's default margins, for a document that gives none.
constexpr int kDefaultTextWidth = 9360;

using NodeKey = const void*;

// A heading's list number as its contents entry begins with it.
struct HeadingNumber {
  std::u16string text;
  // What follows the number in the heading: a tab, a space, or nothing.
  std::u16string suffix;
};
NodeKey Key(const pugi::xml_node& node) { return node.internal_object(); }

// A field, where its result lies, and the entries it will hold.
struct Plan {
  TocField field;
  // The \t styles by their case-folded names: the pair's place in the switch (the first
  // that names a style wins) and its level.
  std::map<std::u16string, std::pair<size_t, int>> custom_styles;
  pugi::xml_node first;  // the paragraph where the result starts (after the code)
  pugi::xml_node last;   // the paragraph holding the field's end
  std::vector<ContentsEntry> entries;
  std::vector<size_t> units;  // each entry's heading among the story's units
  int text_width = kDefaultTextWidth;
};

// The heading's text as an entry shows it: its characters without the paragraph mark, with
// marks that stand for no text (notes, comments, pictures, page and column breaks) left out.
std::u16string EntryText(std::u16string_view text, const TocSwitches& switches) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'\t': out.push_back(switches.keep_tabs ? u'\t' : u' '); break;
      case u'\v': out.push_back(switches.keep_line_breaks ? u'\v' : u' '); break;
      case u'\x01':
      case u'\x02':
      case u'\x05':
      case u'\f':
      case u'\x0E':
      case u'\x1F': break;
      default: out.push_back(c);
    }
  }
  return out;
}

bool IsBlankText(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == 0xA0; });
}

// What decides a paragraph's contents level, read once for every field.
struct ParagraphFacts {
  std::pair<std::u16string, std::u16string> names;  // its style's folded name and id
  int style_level = 0;                              // the outline level its style gives
  std::optional<int> own_level;                     // its own w:outlineLvl, as a level (0: none)
};

std::u16string Decimal(size_t count) { return rt::FromUtf8(std::to_string(count)); }

class Updater {
 public:
  Updater(Document& document, const PageOf& page_of, const ContentsLimits& limits)
      : document_(document), page_of_(page_of), limits_(limits) {}

  int Run() {
    document_.story().End();  // the story as indexed, with the final paragraph Word adds
    const std::string xml = document_.story().ToXml();
    dom_ = wml::ParseXml(xml, document_.main_part_name());
    names_ = Names::Of(dom_, xml);
    body_ = wml::DocumentBody(names_, dom_.document_element());
    if (!body_) return 0;
    MakeContentsFieldsComplex(names_, body_);
    std::vector<TocField> fields = FindContentsFields(names_, body_);
    if (fields.empty()) return 0;
    const size_t rebuilt = static_cast<size_t>(std::count_if(
        fields.begin(), fields.end(), [](const TocField& field) { return !field.switches.other_sources_only; }));
    if (rebuilt > limits_.max_fields) {
      throw ContentsTooLarge(u"оглавлений в документе больше, чем можно обновить за один раз (" +
                             Decimal(limits_.max_fields) + u")");
    }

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
    bool any_entry = false;
    for (Plan& plan : plans) {
      for (size_t i = 0; i < plan.entries.size(); ++i) {
        const long at = static_cast<long>(story_.units[plan.units[i]].start);
        auto known = pages.find(at);
        if (known == pages.end()) known = pages.emplace(at, page_of_ ? page_of_(at) : std::u16string()).first;
        plan.entries[i].page = known->second;
        any_entry = true;
      }
    }

    if (any_entry) EnsureStylesPart();
    HeadingBookmarks bookmarks(names_, body_);
    ContentsResultWriter writer(names_, *styles_, bookmarks);
    for (Plan& plan : plans) writer.Write(std::move(plan.field), plan.first, plan.last, plan.entries, plan.text_width);
    writer.RemoveBookmarkHalves(body_);

    // Only now does the document change, so that a failure above leaves it as it was; the
    // story, replaced last, cannot fail.
    std::string styles_bytes;
    if (styles_root_ && styles_->Changed()) styles_bytes = wml::SerializeXml(styles_dom_);
    story::Story story(std::move(dom_));
    if (!styles_bytes.empty()) {
      if (styles_part_.empty()) styles_part_ = AddStylesPart();
      document_.package().Set(styles_part_, std::move(styles_bytes));
    }
    document_.ReplaceStory(std::move(story));
    document_.MarkChanged();
    return static_cast<int>(plans.size());
  }

 private:
  // --- reading ---

  void LoadStyles() {
    package::Package& package = document_.package();
    const std::string& main = document_.main_part_name();
    styles_part_ = PartOfKind(package, main, package::kStylesKind);
    if (!styles_part_.empty())
      ReadStyles(package.Get(styles_part_));
    else
      styles_.emplace(pugi::xml_node(), Names());
    const std::string numbering_part = PartOfKind(package, main, package::kNumberingKind);
    if (!numbering_part.empty()) {
      const std::string& bytes = package.Get(numbering_part);
      numbering_dom_ = wml::ParseXml(bytes, numbering_part);
      numbering_.emplace(numbering_dom_.document_element(), Names::Of(numbering_dom_, bytes));
    } else {
      numbering_.emplace();
    }
    list_counter_.emplace(*numbering_);
  }

  void ReadStyles(const std::string& bytes) {
    styles_dom_ = wml::ParseXml(bytes, styles_part_);
    styles_root_ = styles_dom_.document_element();
    styles_.emplace(styles_root_, Names::Of(styles_dom_, bytes));
  }

  // The styles, begun empty when the document has none: the entries need their styles. The
  // part itself is added (AddStylesPart) only once the update has been built.
  void EnsureStylesPart() {
    if (styles_root_) return;
    ReadStyles(EmptyStyles());
  }

  std::string EmptyStyles() const { return wml::EmptyPartXml(package::kStylesKind, names_.Strict(), false); }

  std::string AddStylesPart() {
    return EnsurePartOfKind(document_.package(), document_.main_part_name(), package::kStylesKind, "word/styles.xml",
                            package::kStylesContentType,
                            package::RelationshipType(package::kStylesKind, names_.Strict()), EmptyStyles());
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
    if (plan.first == plan.last && ChildHolding(code_end, plan.first) == ChildHolding(field.end_run, plan.first)) {
      return std::nullopt;
    }
    // The old result is no heading of any contents.
    for (pugi::xml_node p = plan.first; p != plan.last;) {
      p = p.next_sibling();
      MarkInResult(p);
    }
    plan.text_width = TextWidth(unit_of_[Key(plan.last)]);
    for (size_t i = 0; i < field.switches.custom_styles.size(); ++i) {
      const auto& [style_name, level] = field.switches.custom_styles[i];
      plan.custom_styles.emplace(story::detail::FoldCase(style_name), std::make_pair(i, level));
    }
    plan.field = std::move(field);
    return plan;
  }

  pugi::xml_node Paragraph(pugi::xml_node node) const {
    while (node && !wml::IsParagraph(names_, node)) node = node.parent();
    return node;
  }

  void MarkInResult(const pugi::xml_node& node) {
    if (wml::IsParagraph(names_, node)) in_result_.insert(Key(node));
    story::detail::ForEachElement(node, [&](const pugi::xml_node& inner) {
      if (wml::IsParagraph(names_, inner)) in_result_.insert(Key(inner));
    });
  }

  // The text width of the section that holds the unit: its page width less its margins.
  int TextWidth(size_t unit) const {
    pugi::xml_node section = wml::BodySectionProperties(names_, body_);
    for (size_t i = unit; i < story_.units.size(); ++i) {
      const Unit& u = story_.units[i];
      if (u.kind == UnitKind::kParagraph && wml::EndsSection(names_, u.node)) {
        section = wml::ParagraphSectionProperties(names_, u.node);
        break;
      }
    }
    const int width = wml::TextWidth(wml::ReadPageSetup(names_, section));
    return width > 0 ? width : kDefaultTextWidth;
  }

  std::string StyleOf(const pugi::xml_node& paragraph) const {
    return styles_->StyleOf(wml::ParagraphStyleId(names_, paragraph));
  }

  ParagraphFacts FactsOf(const pugi::xml_node& paragraph, const std::string& style) {
    ParagraphFacts facts;
    auto known = style_facts_.find(style);
    if (known == style_facts_.end()) {
      ParagraphFacts of_style{styles_->FoldedNames(style), styles_->OutlineLevel(style), {}};
      known = style_facts_.emplace(style, std::move(of_style)).first;
    }
    facts = known->second;
    if (const std::optional<int> own = wml::OwnOutlineLevel(names_, paragraph)) {
      facts.own_level = *own >= 0 && *own < 9 ? *own + 1 : 0;
    }
    return facts;
  }

  // The contents level a paragraph has under a field's switches, 0 for none.
  static int LevelOf(const ParagraphFacts& facts, const Plan& plan) {
    const TocSwitches& switches = plan.field.switches;
    if (!plan.custom_styles.empty()) {
      std::optional<std::pair<size_t, int>> named;
      for (const std::u16string* name : {&facts.names.first, &facts.names.second}) {
        if (name->empty()) continue;
        const auto hit = plan.custom_styles.find(*name);
        if (hit != plan.custom_styles.end() && (!named || hit->second.first < named->first)) named = hit->second;
      }
      if (named) return named->second;
    }
    const LevelRange range = switches.outline_styles.value_or(LevelRange{});
    if (switches.paragraph_outline && facts.own_level) return range.Contains(*facts.own_level) ? *facts.own_level : 0;
    if (!switches.outline_styles) return 0;
    return range.Contains(facts.style_level) ? facts.style_level : 0;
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
      story::detail::ForEachElement(unit.node, [&](const pugi::xml_node& mark) {
        if (span) return;
        if (!first && wml::IsBookmarkStart(names_, mark) && wanted == wml::BookmarkName(names_, mark)) {
          first = i;
          id = wml::BookmarkId(names_, mark).value();
        }
        if (first && wml::IsBookmarkEnd(names_, mark) && id == wml::BookmarkId(names_, mark).value())
          span = {*first, i};
      });
      if (span) return span;
    }
    if (first) return std::make_pair(*first, story_.units.size() - 1);
    return std::nullopt;
  }

  // The number the paragraph's list gives it (counted for every paragraph in order); none
  // for a bullet.
  HeadingNumber LabelOf(const pugi::xml_node& paragraph, const std::string& style) {
    // The paragraph's own w:numPr, what it lacks taken from its style's.
    ListChoice choice = ReadListChoice(names_, wml::ParagraphNumberingProperties(names_, paragraph));
    if (!choice.num_id || !choice.level) {
      const ListChoice from_style = styles_->Numbering(style);
      if (!choice.num_id) choice.num_id = from_style.num_id;
      if (!choice.level) choice.level = from_style.level;
    }
    if (!choice.num_id) return {};
    const std::optional<wml::ListLabel> label = list_counter_->Next(*choice.num_id, choice.level.value_or(0));
    if (!label || label->level->Bullet() || label->text.empty()) return {};
    const wml::ListSuffix suffix = label->level->suffix;
    return {label->text, suffix == wml::ListSuffix::kSpace ? u" " : suffix == wml::ListSuffix::kNothing ? u"" : u"\t"};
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
      const HeadingNumber label = LabelOf(unit.node, style);
      if (in_result_.count(Key(unit.node))) continue;
      const ParagraphFacts facts = FactsOf(unit.node, style);
      for (size_t f = 0; f < plans.size(); ++f) {
        if (!scopes[f] || i < scopes[f]->first || i > scopes[f]->second) continue;
        const TocSwitches& switches = plans[f].field.switches;
        const int level = LevelOf(facts, plans[f]);
        if (level == 0) continue;
        const std::u16string text =
            EntryText(std::u16string_view(story_.text)
                          .substr(static_cast<size_t>(unit.start), static_cast<size_t>(unit.length - 1)),
                      switches);
        if (IsBlankText(text)) continue;
        // The number keeps what follows it in the heading: a tab there is a tab here too,
        // as Word writes it, whatever \w says of tabs in the heading's own text.
        std::u16string entry = label.text.empty() ? text : label.text + label.suffix + text;
        CountEntry(plans[f], entry.size() + switches.separator.value_or(u"").size());
        plans[f].entries.push_back(ContentsEntry{unit.node, level, std::move(entry), {}});
        plans[f].units.push_back(i);
      }
    }
  }

  // Counts one more entry of `plan` against the limits, before it is kept.
  void CountEntry(const Plan& plan, size_t characters) {
    if (plan.entries.size() + 1 > limits_.max_entries_per_field) {
      throw ContentsTooLarge(u"в оглавлении было бы больше элементов, чем можно построить (" +
                             Decimal(limits_.max_entries_per_field) + u")");
    }
    if (++entries_ > limits_.max_entries) {
      throw ContentsTooLarge(u"во всех оглавлениях вместе было бы больше элементов, чем можно построить (" +
                             Decimal(limits_.max_entries) + u")");
    }
    characters_ += characters;
    if (characters_ > limits_.max_characters) {
      throw ContentsTooLarge(u"текст элементов оглавления длиннее, чем можно построить (" +
                             Decimal(limits_.max_characters) + u" знаков)");
    }
  }

  Document& document_;
  const PageOf& page_of_;
  const ContentsLimits& limits_;
  size_t entries_ = 0;
  size_t characters_ = 0;
  std::map<std::string, ParagraphFacts> style_facts_;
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
  pugi::xml_document numbering_dom_;
  std::optional<wml::NumberingPart> numbering_;
  std::optional<wml::ListCounter> list_counter_;
};

}  // namespace

ContentsTooLarge::ContentsTooLarge(std::u16string reason)
    : std::runtime_error(rt::ToUtf8(reason)), reason_(std::move(reason)) {}

int UpdateTablesOfContents(Document& document, const PageOf& page_of, const ContentsLimits& limits) {
  document.RequireOpen();
  return Updater(document, page_of, limits).Run();
}

}  // namespace word::server
