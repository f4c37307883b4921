#pragma once
// Reading the note as LibreOffice writes it out as text, one paragraph a line:
// whole-word matching without regard to letter case, and the text a run
// should leave, worked out from the template's own text.
#include <optional>
#include <string>
#include <vector>

namespace whole_run {

using Lines = std::vector<std::u16string>;

// Lower case, Cyrillic included.
std::u16string Folded(const std::u16string& text);

// Where `word` first occurs in `text` at or after `from` as a whole word
// (no letter, digit or low line glued to either end), letter case ignored.
std::optional<size_t> FindWholeWord(const std::u16string& text, const std::u16string& word, size_t from = 0);
size_t CountWholeWords(const std::u16string& text, const std::u16string& word);

std::u16string Joined(const Lines& lines);
Lines Split(const std::u16string& text);

// One answer as the document receives it: the placeholder, and the text with
// a carriage return (13) where a phrase ends its paragraph.
struct Replacement {
  std::u16string placeholder;
  std::u16string text;
};

// The template's lines with each placeholder's first whole-word occurrence,
// searched forward from the end of the previous replacement and continuing
// from the start, replaced by its text: what the program is meant to make.
// A placeholder not found is reported in `missing`.
Lines ExpectedNote(const Lines& template_lines, const std::vector<Replacement>& replacements,
                   std::vector<std::u16string>* missing);

// The template's line that holds a placeholder, split around it.
struct TemplateLine {
  size_t index;
  std::u16string before, after;
};
std::optional<TemplateLine> FindPlaceholderLine(const Lines& lines, const std::u16string& placeholder);

// The first line at or after `from` equal to `line`.
std::optional<size_t> FindLine(const Lines& lines, const std::u16string& line, size_t from = 0);

}  // namespace whole_run
