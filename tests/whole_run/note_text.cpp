#include "tests/whole_run/note_text.h"

#include <QChar>
#include <QString>

namespace whole_run {

namespace {

bool IsWordCharacter(char16_t ch) { return ch == u'_' || QChar(ch).isLetterOrNumber(); }

}  // namespace

std::u16string Folded(const std::u16string& text) { return QString::fromStdU16String(text).toLower().toStdU16String(); }

std::optional<size_t> FindWholeWord(const std::u16string& text, const std::u16string& word, size_t from) {
  if (word.empty()) return std::nullopt;
  // Lower-casing keeps every character of these scripts in its place, so
  // positions in the folded text are positions in the text.
  const std::u16string haystack = Folded(text);
  const std::u16string needle = Folded(word);
  for (size_t at = haystack.find(needle, from); at != std::u16string::npos; at = haystack.find(needle, at + 1)) {
    const bool starts = at == 0 || !IsWordCharacter(haystack[at - 1]);
    const size_t end = at + needle.size();
    const bool ends = end == haystack.size() || !IsWordCharacter(haystack[end]);
    if (starts && ends) return at;
  }
  return std::nullopt;
}

size_t CountWholeWords(const std::u16string& text, const std::u16string& word) {
  size_t count = 0;
  for (std::optional<size_t> at = FindWholeWord(text, word); at; at = FindWholeWord(text, word, *at + 1)) ++count;
  return count;
}

std::u16string Joined(const Lines& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\n";
  return text;
}

Lines Split(const std::u16string& text) {
  Lines lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find(u'\n', from);
    if (to == std::u16string::npos) to = text.size();
    lines.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return lines;
}

Lines ExpectedNote(const Lines& template_lines, const std::vector<Replacement>& replacements,
                   std::vector<std::u16string>* missing) {
  std::u16string text = Joined(template_lines);
  size_t selection = 0;
  for (const Replacement& r : replacements) {
    std::optional<size_t> at = FindWholeWord(text, r.placeholder, selection);
    if (!at) at = FindWholeWord(text, r.placeholder, 0);
    if (!at) {
      if (missing) missing->push_back(r.placeholder);
      continue;
    }
    std::u16string inserted = r.text;
    for (char16_t& ch : inserted) {
      if (ch == u'\r') ch = u'\n';
    }
    text.replace(*at, r.placeholder.size(), inserted);
    selection = *at + inserted.size();
  }
  return Split(text);
}

std::optional<TemplateLine> FindPlaceholderLine(const Lines& lines, const std::u16string& placeholder) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (std::optional<size_t> at = FindWholeWord(lines[i], placeholder)) {
      return TemplateLine{i, lines[i].substr(0, *at), lines[i].substr(*at + placeholder.size())};
    }
  }
  return std::nullopt;
}

std::optional<size_t> FindLine(const Lines& lines, const std::u16string& line, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return i;
  }
  return std::nullopt;
}

}  // namespace whole_run
