#include "platform/word/server/internal/toc_result.h"

#include "platform/word/server/toc_update.h"
#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/bookmarks.h"
#include "platform/word/wml/fields.h"
#include "platform/word/wml/hyperlinks.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/run_properties.h"

namespace word::server {

// A run of an entry: not checked for spelling; hidden in a web view when \z asks for it.
pugi::xml_node ContentsResultWriter::AddRun(pugi::xml_node parent, bool web_hidden, bool bold) {
  pugi::xml_node run = wml::AppendRun(names_, parent);
  pugi::xml_node properties = wml::EnsureRunProperties(names_, run);
  if (bold) {
    wml::AppendRunToggle(names_, properties, wml::RunToggle::kBold);
    wml::AppendRunToggle(names_, properties, wml::RunToggle::kComplexBold);
  }
  wml::AppendRunToggle(names_, properties, wml::RunToggle::kNoProof);
  if (web_hidden) wml::AppendRunToggle(names_, properties, wml::RunToggle::kWebHidden);
  return run;
}

// Text as runs: tabs, line breaks and non-breaking hyphens as their elements.
void ContentsResultWriter::AddText(pugi::xml_node parent, std::u16string_view text, bool web_hidden) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool special = i < text.size() && (text[i] == u'\t' || text[i] == u'\v' || text[i] == u'\x1E');
    if (i < text.size() && !special) continue;
    if (i > start) wml::AppendText(names_, AddRun(parent, web_hidden), text.substr(start, i - start));
    if (special) {
      const wml::RunCharacter character = text[i] == u'\t'   ? wml::RunCharacter::kTab
                                          : text[i] == u'\v' ? wml::RunCharacter::kLineBreak
                                                             : wml::RunCharacter::kNoBreakHyphen;
      wml::AppendRunCharacter(names_, AddRun(parent, web_hidden), character);
    }
    start = i + 1;
  }
}

// An entry's paragraph properties: its level's style and a right tab with dot leaders at the
// right margin. A section break the paragraph ended stays with it.
void ContentsResultWriter::SetEntryProperties(pugi::xml_node paragraph, int level, int text_width) {
  pugi::xml_node old = wml::ParagraphProperties(names_, paragraph);
  pugi::xml_node section = wml::SectionBreakProperties(names_, old);
  pugi::xml_node properties = wml::InsertParagraphProperties(names_, paragraph);
  const std::string style = styles_.EnsureContentsStyle(level);
  if (!style.empty()) wml::AppendParagraphStyle(names_, properties, style);
  wml::AppendRightTab(names_, properties, text_width, wml::TabLeader::kDot);
  wml::AppendRunToggle(names_, wml::AppendMarkRunProperties(names_, properties), wml::RunToggle::kNoProof);
  if (section) properties.append_move(section);
  if (old) paragraph.remove_child(old);
}

void ContentsResultWriter::WriteEntry(pugi::xml_node paragraph, const ContentsEntry& entry,
                                      const TocSwitches& switches) {
  pugi::xml_node content = paragraph;
  std::string bookmark;
  if (switches.hyperlinks) {
    bookmark = bookmarks_.On(entry.heading);
    content = wml::AppendBookmarkHyperlink(names_, paragraph, bookmark);
  }
  AddText(content, entry.text);
  if (switches.no_page_numbers && switches.no_page_numbers->Contains(entry.level)) return;
  const bool hidden = switches.web_hidden;
  if (switches.separator) {
    AddText(content, *switches.separator, hidden);
  } else {
    wml::AppendRunCharacter(names_, AddRun(content, hidden), wml::RunCharacter::kTab);
  }
  if (bookmark.empty()) {
    AddText(content, entry.page, hidden);
    return;
  }
  // As Word writes it: the number is a PAGEREF field to the heading's bookmark.
  wml::AppendFieldChar(names_, AddRun(content, hidden), wml::FieldChar::kBegin);
  wml::AppendFieldCode(names_, AddRun(content, hidden), " PAGEREF " + bookmark + " \\h ");
  wml::AppendFieldChar(names_, AddRun(content, hidden), wml::FieldChar::kSeparate);
  AddText(content, entry.page, hidden);
  wml::AppendFieldChar(names_, AddRun(content, hidden), wml::FieldChar::kEnd);
}

// Removes what follows `from` inside `stop` (from `from`'s level up to `stop`'s children).
void ContentsResultWriter::RemoveAfter(const pugi::xml_node& from, const pugi::xml_node& stop) {
  for (pugi::xml_node node = from; node && node != stop; node = node.parent()) {
    while (node.next_sibling()) Remove(node.next_sibling());
  }
}

// Removes what comes before `to` inside `stop`, but a paragraph's properties.
void ContentsResultWriter::RemoveBefore(const pugi::xml_node& to, const pugi::xml_node& stop) {
  for (pugi::xml_node node = to; node && node != stop; node = node.parent()) {
    while (node.previous_sibling() && !wml::IsParagraphProperties(names_, node.previous_sibling()))
      Remove(node.previous_sibling());
  }
}

// Removes a piece of the old result, noting the bookmarks that start or end in it.
void ContentsResultWriter::Remove(pugi::xml_node node) {
  auto note = [this](const pugi::xml_node& element) {
    if (wml::IsBookmarkStart(names_, element)) removed_starts_.insert(wml::BookmarkId(names_, element).value());
    if (wml::IsBookmarkEnd(names_, element)) removed_ends_.insert(wml::BookmarkId(names_, element).value());
  };
  note(node);
  story::detail::ForEachElement(node, note);
  node.parent().remove_child(node);
}

void ContentsResultWriter::RemoveBookmarkHalves(const pugi::xml_node& body) {
  if (removed_starts_.empty() && removed_ends_.empty()) return;
  std::vector<pugi::xml_node> halves;
  story::detail::ForEachElement(body, [&](const pugi::xml_node& node) {
    const bool start = wml::IsBookmarkStart(names_, node);
    if (!start && !wml::IsBookmarkEnd(names_, node)) return;
    const std::string id = wml::BookmarkId(names_, node).value();
    if ((!start && removed_starts_.count(id)) || (start && removed_ends_.count(id))) {
      halves.push_back(node);
    }
  });
  for (pugi::xml_node half : halves) half.parent().remove_child(half);
}

// Removes the old result: everything between the field's separator and its end.
void ContentsResultWriter::RemoveResult(const TocField& field, const pugi::xml_node& first,
                                        const pugi::xml_node& last) {
  if (first == last) {
    const pugi::xml_node code_side = ChildHolding(field.separate_run, first);
    const pugi::xml_node end_side = ChildHolding(field.end_run, first);
    RemoveAfter(field.separate_run, code_side);
    RemoveBefore(field.end_run, end_side);
    while (code_side.next_sibling() != end_side) Remove(code_side.next_sibling());
    return;
  }
  RemoveAfter(field.separate_run, first);
  RemoveBefore(field.end_run, last);
  while (first.next_sibling() != last) Remove(first.next_sibling());
}

// Moves the field's end, and what follows it, out of the paragraph that holds the code into a
// new one after it, which keeps the paragraph's properties (and any section break).
pugi::xml_node ContentsResultWriter::SplitOffEnd(const TocField& field, pugi::xml_node paragraph) {
  pugi::xml_node end_paragraph = wml::InsertEmptyParagraphAfter(names_, paragraph);
  pugi::xml_node properties = wml::ParagraphProperties(names_, paragraph);
  if (properties) {
    end_paragraph.append_copy(properties);
    if (pugi::xml_node section = wml::SectionBreakProperties(names_, properties)) properties.remove_child(section);
  }
  for (pugi::xml_node moving = ChildHolding(field.end_run, paragraph); moving;) {
    const pugi::xml_node next = moving.next_sibling();
    end_paragraph.append_move(moving);
    moving = next;
  }
  return end_paragraph;
}

void ContentsResultWriter::Write(TocField field, pugi::xml_node first, pugi::xml_node last,
                                 const std::vector<ContentsEntry>& entries, int text_width) {
  if (!field.separate_run) {
    field.separate_run = wml::InsertRunAfter(names_, field.last_code_run);
    wml::AppendFieldChar(names_, field.separate_run, wml::FieldChar::kSeparate);
  }
  RemoveResult(field, first, last);
  if (entries.empty()) {
    // Word's sentence stands where the result stood, in the paragraph of the code.
    pugi::xml_node sentence = AddRun(first, false, true);
    wml::AppendText(names_, sentence, kNoContentsEntries);
    first.insert_move_after(sentence, ChildHolding(field.separate_run, first));
    return;
  }
  // As in Word, the entries are paragraphs of their own and the field ends in the paragraph
  // after the last of them.
  if (first == last) last = SplitOffEnd(field, first);
  for (size_t i = 0; i < entries.size(); ++i) {
    pugi::xml_node paragraph = i == 0 ? first : wml::InsertEmptyParagraphBefore(names_, last);
    SetEntryProperties(paragraph, entries[i].level, text_width);
    WriteEntry(paragraph, entries[i], field.switches);
  }
}

}  // namespace word::server
