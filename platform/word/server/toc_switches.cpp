#include "platform/word/server/internal/toc_switches.h"

#include <cctype>

namespace word::server {
namespace {

struct Token {
  std::u16string text;
  bool quoted = false;
  bool IsSwitch() const { return !quoted && text.size() >= 2 && text[0] == u'\\'; }
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Word's field-code words: runs of non-blank characters, or text in double quotes (the
// quotes themselves dropped). A switch may stand right before its quoted argument.
std::vector<Token> Tokens(std::u16string_view code) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < code.size()) {
    if (IsBlank(code[i])) {
      ++i;
      continue;
    }
    Token token;
    if (code[i] == u'"' || code[i] == u'\u201C' || code[i] == u'\u201D') {
      token.quoted = true;
      ++i;
      while (i < code.size() && code[i] != u'"' && code[i] != u'\u201C' && code[i] != u'\u201D') {
        token.text.push_back(code[i++]);
      }
      ++i;
    } else {
      while (i < code.size() && !IsBlank(code[i]) && code[i] != u'"') token.text.push_back(code[i++]);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

int Digit(std::u16string_view text) {
  int value = 0;
  bool any = false;
  for (char16_t c : text) {
    if (c == u' ') continue;
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + (c - u'0');
    if (value > 99) return 0;
    any = true;
  }
  return any ? value : 0;
}

// "1-3", "2", "1–3": levels clamped to 1..9; nothing for text that is no range.
std::optional<LevelRange> ReadRange(std::u16string_view text) {
  size_t dash = text.find_first_of(u"-\u2013");
  const int first = Digit(text.substr(0, dash));
  const int last = dash == std::u16string_view::npos ? first : Digit(text.substr(dash + 1));
  if (first < 1 || last < first) return std::nullopt;
  return LevelRange{first, last > 9 ? 9 : last};
}

std::u16string Trimmed(std::u16string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return std::u16string(text.substr(b, e - b));
}

// "Style,1,Other style,2": the list separator may also be a semicolon.
std::vector<std::pair<std::u16string, int>> ReadStyles(std::u16string_view text) {
  std::vector<std::u16string> parts;
  std::u16string part;
  for (char16_t c : text) {
    if (c == u',' || c == u';') {
      parts.push_back(Trimmed(part));
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(Trimmed(part));
  std::vector<std::pair<std::u16string, int>> styles;
  for (size_t i = 0; i + 1 < parts.size() && styles.size() < kMaxCustomStyles; i += 2) {
    const int level = Digit(parts[i + 1]);
    if (!parts[i].empty() && level >= 1 && level <= 9) styles.emplace_back(parts[i], level);
  }
  return styles;
}

}  // namespace

std::optional<TocSwitches> ReadTocSwitches(std::u16string_view code) {
  const std::vector<Token> tokens = Tokens(code);
  if (tokens.empty() || tokens[0].quoted || tokens[0].text.size() != 3) return std::nullopt;
  std::u16string name;
  for (char16_t c : tokens[0].text) name.push_back(Lower(c));
  if (name != u"toc") return std::nullopt;

  TocSwitches switches;
  bool selects_paragraphs = false;
  bool other_sources = false;
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (!tokens[i].IsSwitch()) continue;
    const char16_t letter = Lower(tokens[i].text[1]);
    // An argument may be glued to its switch (\o"1-3") or follow it.
    std::u16string argument = tokens[i].text.substr(2);
    bool has_argument = !argument.empty();
    if (!has_argument && i + 1 < tokens.size() && !tokens[i + 1].IsSwitch()) {
      argument = tokens[i + 1].text;
      has_argument = true;
    }
    auto take = [&] {
      if (tokens[i].text.size() == 2 && has_argument) ++i;
    };
    switch (letter) {
      case u'o':
        take();
        switches.outline_styles = has_argument ? ReadRange(argument).value_or(LevelRange{}) : LevelRange{};
        selects_paragraphs = true;
        break;
      case u'u':
        switches.paragraph_outline = true;
        selects_paragraphs = true;
        break;
      case u't':
        take();
        switches.custom_styles = ReadStyles(argument);
        selects_paragraphs = true;
        break;
      case u'b':
        take();
        switches.bookmark = argument;
        break;
      case u'h': switches.hyperlinks = true; break;
      case u'n': {
        // The range is optional: a following word that is no range belongs to no one.
        const std::optional<LevelRange> range = has_argument ? ReadRange(argument) : std::nullopt;
        if (range) take();
        switches.no_page_numbers = range.value_or(LevelRange{});
        break;
      }
      case u'p':
        take();
        switches.separator = argument.substr(0, kMaxSeparatorLength);
        break;
      case u'z': switches.web_hidden = true; break;
      case u'w': switches.keep_tabs = true; break;
      case u'x': switches.keep_line_breaks = true; break;
      case u'c':
      case u'a':
      case u'f':
      case u's':
        take();
        other_sources = true;
        break;
      case u'l':
      case u'd': take(); break;
      default: break;
    }
  }
  if (!selects_paragraphs) {
    if (other_sources) {
      switches.other_sources_only = true;
    } else {
      switches.outline_styles = LevelRange{};
    }
  }
  return switches;
}

}  // namespace word::server
