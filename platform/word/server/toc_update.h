#pragma once
// Word's update of the table-of-contents fields (F9 on a TOC field): each field's result is
// built anew from the headings its switches select, and the field itself stays, so that
// Word or LibreOffice can update it again.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace word::server {

class Document;

// The page number, as printed, of the page where the paragraph that starts at a position
// of the main story (as the story counts positions) is laid out.
using PageOf = std::function<std::u16string(long story_position)>;

// What a contents field shows when no paragraph qualifies: Word's own sentence, in the
// Russian of the rest of the program.
inline constexpr std::u16string_view kNoContentsEntries = u"Элементы оглавления не найдены.";

// How much one update may build. The work and memory grow with the entries written, and a
// document of a few kilobytes can ask for millions of them (thousands of copies of a field
// over thousands of headings), so past any of these the update builds nothing at all.
struct ContentsLimits {
  size_t max_fields = 100;               // contents fields to rebuild in the story
  size_t max_entries_per_field = 5'000;  // a note has a few hundred headings at most
  // Every field's entries together: the window lays the document out again after each of
  // the update's two passes, at some 50 µs an entry, so all fields share one field's bound.
  size_t max_entries = 5'000;
  size_t max_characters = 2'000'000;  // the text of every entry together
};

// An update refused by ContentsLimits, before anything changed. What() and Reason() say which
// limit, in Russian.
class ContentsTooLarge : public std::runtime_error {
 public:
  explicit ContentsTooLarge(std::u16string reason);
  const std::u16string& Reason() const { return reason_; }

 private:
  std::u16string reason_;
};

// Updates every TOC field of the main story, as Word does:
//   - entries from the paragraphs \o (styles with an outline level: Heading 1 to 9 and the
//     styles based on them), \u (the paragraph's own outline level) and \t (named styles)
//     select, limited to the bookmark \b names; a numbered heading's entry starts with its
//     number; tabs and line breaks in a heading become spaces unless \w or \x keep them;
//   - each entry a paragraph in the "toc N" style of its level (added to the styles with
//     Word's definition where the document lacks it), a right tab with a dot leader at the
//     right margin of the field's section, then the page number page_of gives; \p puts its
//     text in place of the tab, \n leaves the number out at its levels, \z hides the tab
//     and number in a web view;
//   - with \h each entry is a hyperlink to a "_Toc" bookmark around its heading (one the
//     heading already has is reused) and the number is a PAGEREF field to it;
//   - tables of figures and of TC entries (\c, \a, \f alone) are left as they are; beside
//     headings, TC fields (\f, \l) are not gathered, and \s and \d (chapter numbers before
//     page numbers) are not applied;
//   - the old result goes (with any bookmark it cut in half); a field in a content control
//     keeps its control, and a simple TOC field becomes a complex one.
// Every page_of call is made before the first change, and the document changes only once
// the whole update has been built: whatever fails (ContentsTooLarge when the update would
// pass `limits`, the engine's own limits, memory) leaves it as it was. The document counts
// as changed when a field was updated. Returns how many were.
int UpdateTablesOfContents(Document& document, const PageOf& page_of, const ContentsLimits& limits = {});

}  // namespace word::server
