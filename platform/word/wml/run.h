#pragma once
// Helpers over runs (w:r) and their text (w:t): the pieces every edit of the story is made of.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

bool IsRun(const Names& names, const pugi::xml_node& node);
// True for a w:t.
bool IsText(const Names& names, const pugi::xml_node& node);
// True for the elements that hold runs inside a paragraph and whose runs are the story's
// text: w:hyperlink, w:smartTag, w:fldSimple, w:ins, w:moveTo, w:customXml, w:dir, w:bdo.
bool IsRunContainer(const Names& names, const pugi::xml_node& node);

// Properties children (w:pPr, w:rPr, w:sdtPr, w:smartTagPr, ...), which stay with their
// element when content is moved around.
bool IsPropertiesElement(const pugi::xml_node& node);

// True for the containers of runs deleted in a tracked revision (w:del, w:moveFrom): their
// text is no longer the story's.
bool IsDeletedContent(const Names& names, const pugi::xml_node& node);

// The run's w:rPr, or an empty node.
pugi::xml_node RunProperties(const Names& names, const pugi::xml_node& run);

// A new empty w:r inserted before `before` (or appended to `parent` when `before` is empty),
// carrying a copy of `properties` (a w:rPr; revision-tracking children are not copied).
pugi::xml_node InsertRun(Names& names, pugi::xml_node parent, const pugi::xml_node& before,
                         const pugi::xml_node& properties);

// Appends a w:t with `text` (UTF-16) to `run`, with xml:space="preserve" when the text has
// spaces that a reader could otherwise trim.
pugi::xml_node AppendText(Names& names, pugi::xml_node run, std::u16string_view text);

// A new empty w:r at the end of `parent`, or right after `run`.
pugi::xml_node AppendRun(Names& names, pugi::xml_node parent);
pugi::xml_node InsertRunAfter(Names& names, const pugi::xml_node& run);

// A new empty w:t right after `t`, in the same run.
pugi::xml_node InsertTextAfter(Names& names, pugi::xml_node t);

// The characters a run holds as elements of their own rather than as text.
enum class RunCharacter : uint8_t { kTab, kLineBreak, kPageBreak, kColumnBreak, kNoBreakHyphen, kSoftHyphen };
// Appends the element for `character` to `run` (w:tab, w:br with its type, ...).
pugi::xml_node AppendRunCharacter(Names& names, pugi::xml_node run, RunCharacter character);

// Sets a w:t's text and its xml:space attribute to match.
void SetText(pugi::xml_node t, std::u16string_view text);
// All the character data of an element, as written (a field code's w:instrText).
std::u16string GetText(const pugi::xml_node& t);
// The text of a w:t as Word reads it: unless xml:space="preserve" holds for it
// (on it or an ancestor), the whitespace at its two ends is no part of it.
// The story, its edits and the window all read w:t so.
std::u16string ReadText(const pugi::xml_node& t);
// The whitespace that ReadText leaves out of `text`, the character data of
// `t` as written: how many units at its start and at its end.
std::pair<size_t, size_t> UnreadSpace(const pugi::xml_node& t, std::u16string_view text);

// True for text that needs xml:space="preserve" (leading, trailing or doubled whitespace).
bool NeedsPreserve(std::u16string_view text);

// True for the revision marks a run's or paragraph mark's properties may carry (w:ins,
// w:del, w:moveFrom, w:moveTo, w:rPrChange): they describe a past edit, not new text.
bool IsRevisionMark(const Names& names, const pugi::xml_node& node);

// A run with nothing left but properties (and markup that carries no text), which an edit
// removes rather than leave behind.
bool IsEmptyRun(const Names& names, const pugi::xml_node& run);

}  // namespace word::wml
