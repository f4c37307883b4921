#pragma once
// The main story of word/document.xml read as Word's character stream, and the edits Word
// makes to it.
//
// The stream is the WordprocessingML reader's (wml/story_text.h), names matched by namespace
// whatever prefixes the document uses:
//   - each UTF-16 unit of text in w:t (runs inside w:hyperlink, w:smartTag, w:sdtContent,
//     w:fldSimple, w:ins, w:moveTo, w:customXml count as text);
//   - 13 for each paragraph mark; 12 instead when the paragraph ends a section (w:sectPr in
//     its w:pPr), as Word shows a section break;
//   - 9 for w:tab and w:ptab; 11 for w:br (text wrapping) and w:cr; 12 for w:br type="page";
//     14 for w:br type="column"; 30 for w:noBreakHyphen; 31 for w:softHyphen; w:sym its
//     character;
//   - 2 for a footnote or endnote reference mark, 5 for a comment reference mark, 1 for an
//     inline picture or object: one position each, their own stories are never searched;
//   - in a table, each cell's last paragraph ends with 13 and then the cell mark 7, so a
//     cell "ab" reads "ab\r\a" as in Word's Range.Text; each row ends with one more 7;
//   - nothing for field codes (between fldChar begin and separate, and w:instrText), field
//     characters themselves, deleted text (w:del, w:moveFrom), bookmarks, proofing marks,
//     permissions and other markup between runs, floating drawings and text boxes.
//
// The stream is indexed lazily, paragraph by paragraph; an edit re-reads only the
// paragraphs it touched, so finding and replacing stay cheap on very long documents.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/story/fragment.h"
#include "platform/word/story/range.h"
#include "platform/word/wml/story_text.h"

namespace word::story {

namespace detail {
class StreamIndex;
}

// What sits at a position, for the searches that look past the character (^b, ^f, ^e, ^g).
using MarkKind = wml::MarkKind;

class Story {
 public:
  // Parses word/document.xml. Throws wml::XmlError for unsafe or malformed XML, or
  // (kNotWordDocument) XML that is not a WordprocessingML document with a body.
  static Story FromXml(std::string_view document_xml);
  // Takes a document already parsed with the package's options (package::ParseXml);
  // `source_bytes`, the text it was parsed from, lets the name table skip a pass.
  explicit Story(pugi::xml_document document, std::string_view source_bytes = {});

  Story(Story&&) noexcept;
  Story& operator=(Story&&) noexcept;
  ~Story();

  // document.xml bytes: untouched elements keep their markup.
  std::string ToXml() const;
  // Lets the character stream and its index go; they are read again from the XML when next
  // asked for. A save does this first: the stream of a long document is as large as the
  // XML it writes.
  void ForgetStream() const;
  const pugi::xml_document& Document() const;
  // The document's name table: how its prefixes map to namespaces.
  const wml::Names& Names() const;

  // Number of positions; WholeStory() is [0, End()), the final paragraph mark included.
  Position End() const;
  Range WholeStory() const;
  // The whole stream as one string (valid until the next edit).
  const std::u16string& StreamText() const;
  // The text of a range (clamped to the story).
  std::u16string Text(Range range) const;
  MarkKind KindAt(Position position) const;
  // The index under the stream, for Find to read the stream where it lies.
  const detail::StreamIndex& Index() const;

  // Clamps both ends into [0, End()] and orders them.
  Range Clamp(Range range) const;
  // Word's Collapse: an insertion point at the start or end. The end of a range that ends
  // with the final paragraph mark is just before that mark, where Word keeps its caret.
  Range Collapse(Range range, CollapseDirection direction) const;

  // Replaces the range with `text`, taken literally (no caret codes):
  //   13 splits the paragraph (a lone 10 too; a 10 right after 13 is dropped), the part
  //   before the break becomes a new paragraph with the same w:pPr (the section break stays
  //   with the last part); 9 becomes w:tab, 11 w:br, 12 a page break, 14 a column break,
  //   30 w:noBreakHyphen, 31 w:softHyphen; other characters XML cannot hold, and 7 and the
  //   other control characters, are dropped. A new paragraph's mark keeps the same run
  //   properties (w:pPr/w:rPr) as the one it was split from.
  // The new text takes the run properties of the first character it replaces (a paragraph
  // mark's when the range starts with one); an empty
  // range takes those of the character before it in its paragraph, else of the first
  // character after it, else of the paragraph mark.
  // Deleting never leaves an empty run behind; paragraph marks inside the range join their
  // paragraphs, and the later paragraph keeps its own mark and properties. The story's final
  // paragraph mark and table structure are never deleted: a range that reaches past the
  // final mark stops before it, and one that ends with a cell's last paragraph mark stops
  // before that mark. Tables wholly inside the range go whole; a range that starts inside a
  // table (other than at its very start) or ends inside one, or an insertion point at a cell
  // or row mark, throws rt::RuntimeError (errors::kNotAvailable) with nothing changed.
  // Returns the range now holding the inserted text.
  Range SetText(Range range, std::u16string_view text);
  Range InsertText(Position at, std::u16string_view text) { return SetText({at, at}, text); }

  // Copy: the range as a standalone fragment (see fragment.h). Paragraphs at the edges are
  // cut; a table or content control the range only partly covers travels whole (text
  // within one cell travels as paragraphs); a field the range cuts leaves only its result
  // text.
  Fragment Extract(Range range) const;
  // The same as Extract(WholeStory()), without reading the stream when nothing has yet.
  Fragment ExtractWholeStory() const;
  // True while the story is the XML FromXml read, untouched by any edit.
  bool Unchanged() const;
  // The whole-story fragment the story's own XML already is, node for node, as
  // ExtractWholeStory would copy it (a body of nothing but its blocks and, last, its section
  // properties, no field cut, nothing around the body): its ids and size, without XML
  // (`document` and `names` are left empty). nullopt for any other story.
  std::optional<Fragment> WholeStoryAsIs() const;
  // Gives the story's XML and name table to `fragment`, which WholeStoryAsIs made of this
  // story, untouched since; the story is left one empty paragraph. Returns the XML, which
  // nothing else holds.
  std::shared_ptr<pugi::xml_document> GiveXmlTo(Fragment& fragment);
  // InsertFragment at `at` of a whole story into a story that is one empty paragraph (a
  // blank document), taking `xml`, the fragment's own XML that the caller gives up, for this
  // story's instead of copying its nodes, with the same result. When either is of another
  // kind, the fragment is pasted by InsertFragment and `xml` is left as it was.
  Range TakeWholeStory(Position at, pugi::xml_document& xml, const Fragment& fragment, const IdRemap& remap = {});

  // Paste at `at` (an insertion point; the server collapses the selection first), as Word
  // does: the fragment's first paragraph continues the text before `at` and brings its own
  // paragraph properties; middle blocks go in whole; the last paragraph, when its mark was
  // not copied, runs on into the text after `at`, which keeps its paragraph's properties.
  // A whole story pasted into a story that is one empty paragraph replaces that paragraph,
  // leaving no extra empty paragraph at the end. A whole story's section properties replace
  // the body's when `at` lies in the last section. Namespace declarations the fragment uses
  // are added to the document. Returns the range of the pasted content.
  Range InsertFragment(Position at, const Fragment& fragment, const IdRemap& remap = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace word::story
