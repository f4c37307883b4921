#pragma once
// What each element of a story is to a reader that shows it: the blocks of a body or a cell,
// the inline content of a paragraph, the children of a run. One look at the element's name
// each, so that a walk over the story needs no name of its own.
#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class BlockKind : uint8_t {
  kOther,            // properties, bookmarks, deleted revisions ...: nothing to show
  kParagraph,        // w:p
  kTable,            // w:tbl
  kContentControl,   // w:sdt: its blocks are in ContentControlContent
  kWrapper,          // w:customXml, w:ins, w:moveTo: their blocks are their children
  kAlternateContent  // mc:AlternateContent: AlternateChoice, else AlternateFallback
};
BlockKind ClassifyBlock(const Names& names, const pugi::xml_node& node);

enum class InlineKind : uint8_t {
  kOther,             // bookmarks, proofing marks, comments' anchors, w:del, w:moveFrom ...
  kRun,               // w:r
  kSimpleField,       // w:fldSimple: its code is SimpleFieldCode, its result its runs
  kWrapper,           // w:hyperlink, w:smartTag, w:customXml, w:ins, w:moveTo, w:bdo, w:dir
  kContentControl,    // w:sdt
  kAlternateContent,  // mc:AlternateContent
};
InlineKind ClassifyInline(const Names& names, const pugi::xml_node& node);

enum class RunChildKind : uint8_t {
  kOther,           // w:delText, w:lastRenderedPageBreak ...: neither shown nor the story's
  kProperties,      // w:rPr
  kText,            // w:t (its text is ReadText's)
  kTab,             // w:tab, w:ptab
  kBreak,           // w:br: BreakTypeOf
  kCarriageReturn,  // w:cr
  kNoBreakHyphen,   // w:noBreakHyphen
  kSoftHyphen,      // w:softHyphen
  kSymbol,          // w:sym: ReadSymbol
  kFieldChar,       // w:fldChar: FieldCharType (fields.h)
  kFieldCode,       // w:instrText
  kDrawing,         // w:drawing, w:object, w:pict, mc:AlternateContent
  kNoteReference,   // w:footnoteReference, w:endnoteReference: NoteReferenceId
};
RunChildKind ClassifyRunChild(const Names& names, const pugi::xml_node& node);

// The content of a w:sdt (its w:sdtContent), or an empty node.
pugi::xml_node ContentControlContent(const Names& names, const pugi::xml_node& sdt);
// The first branch of an mc:AlternateContent (mc:Choice), and its mc:Fallback; empty nodes
// where it has none.
pugi::xml_node AlternateChoice(const Names& names, const pugi::xml_node& alternate_content);
pugi::xml_node AlternateFallback(const Names& names, const pugi::xml_node& alternate_content);

// The body of a part's root (w:body), or an empty node; whatever the root's own name, so that
// a damaged root's text is still read.
pugi::xml_node RootBody(const Names& names, const pugi::xml_node& root);
// The paragraph's first run among its own children, or an empty node.
pugi::xml_node FirstRun(const Names& names, const pugi::xml_node& paragraph);

enum class BreakType : uint8_t { kLine, kPage, kColumn };
// A w:br's type (textWrapping and anything unknown break the line).
BreakType BreakTypeOf(const Names& names, const pugi::xml_node& br);

// A w:sym: the font it names ("" when none) and its character, read as hexadecimal;
// nothing when the character is missing, not a number or past U+FFFF.
struct Symbol {
  std::string font;
  std::optional<char16_t> code;
};
Symbol ReadSymbol(const Names& names, const pugi::xml_node& sym);

// The id a note reference names, as written ("" when none).
std::string NoteReferenceId(const Names& names, const pugi::xml_node& reference);

}  // namespace word::wml
