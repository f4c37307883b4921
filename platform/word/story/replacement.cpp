#include "platform/word/story/replacement.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "platform/word/story/internal/caret_codes.h"
#include "platform/word/story/internal/story_errors.h"
#include "platform/word/story/story.h"

namespace word::story {
namespace {

std::u16string Upper(std::u16string_view text) {
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.toUpper(icu::Locale::getRoot());
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

}  // namespace

ReplacementTemplate ReplacementTemplate::Parse(std::u16string_view replacement_text) {
  ReplacementTemplate result;
  auto text_piece = [&]() -> std::u16string& {
    if (result.pieces_.empty() || result.pieces_.back().kind != Kind::kText) {
      result.pieces_.push_back(Piece{Kind::kText, {}});
    }
    return result.pieces_.back().text;
  };
  for (size_t i = 0; i < replacement_text.size(); ++i) {
    if (replacement_text[i] != u'^') {
      text_piece().push_back(replacement_text[i]);
      continue;
    }
    detail::CaretCode code = detail::ReadCaretCode(replacement_text, i);
    switch (code.kind) {
      case detail::CaretCode::kCharacter: text_piece().push_back(code.character); break;
      case detail::CaretCode::kMatchedText: result.pieces_.push_back(Piece{Kind::kMatchedText, {}}); break;
      case detail::CaretCode::kClipboard: result.pieces_.push_back(Piece{Kind::kClipboard, {}}); break;
      default: throw errors::InvalidReplaceSpecialCharacter(code.source);
    }
    i += code.length;
  }
  return result;
}

bool ReplacementTemplate::UsesClipboard() const {
  for (const Piece& p : pieces_) {
    if (p.kind == Kind::kClipboard) return true;
  }
  return false;
}

std::u16string ReplacementTemplate::Expand(std::u16string_view matched,
                                           const std::function<std::u16string()>& clipboard_text) const {
  std::u16string out;
  for (const Piece& p : pieces_) {
    switch (p.kind) {
      case Kind::kText: out += p.text; break;
      case Kind::kMatchedText: out += matched; break;
      case Kind::kClipboard:
        if (!clipboard_text) throw errors::NotAvailable(u"^c (the clipboard) is not supported here");
        out += clipboard_text();
        break;
    }
  }
  return out;
}

ReplacementTemplate::SplitExpansion ReplacementTemplate::ExpandAroundClipboard(std::u16string_view matched) const {
  SplitExpansion out;
  for (const Piece& p : pieces_) {
    switch (p.kind) {
      case Kind::kText: out.text += p.text; break;
      case Kind::kMatchedText: out.text += matched; break;
      case Kind::kClipboard: out.clipboard_at.push_back(out.text.size()); break;
    }
  }
  return out;
}

std::u16string AdaptCase(std::u16string_view replacement, std::u16string_view matched) {
  int upper = 0;
  int lower = 0;
  bool first_upper = false;
  for (size_t i = 0; i < matched.size();) {
    UChar32 c;
    U16_NEXT(matched.data(), i, matched.size(), c);
    const bool is_upper = u_isUUppercase(c) || u_istitle(c);
    const bool is_lower = u_isULowercase(c);
    if (!is_upper && !is_lower) continue;
    if (upper + lower == 0) first_upper = is_upper;
    (is_upper ? upper : lower) += 1;
  }
  if (upper >= 2 && lower == 0) return Upper(replacement);
  if (first_upper && upper == 1) {
    std::u16string out(replacement);
    for (size_t i = 0; i < out.size();) {
      size_t at = i;
      UChar32 c;
      U16_NEXT(out.data(), i, out.size(), c);
      if (!u_isalpha(c)) continue;
      UChar32 u = u_toupper(c);
      if (U16_LENGTH(u) == U16_LENGTH(c)) {
        if (U_IS_BMP(u)) {
          out[at] = static_cast<char16_t>(u);
        } else {
          out[at] = U16_LEAD(u);
          out[at + 1] = U16_TRAIL(u);
        }
      }
      break;
    }
    return out;
  }
  return std::u16string(replacement);
}

std::optional<Range> ReplaceOne(Story& story, Range from, const FindPattern& pattern,
                                const ReplacementTemplate& replacement, const FindOptions& options,
                                const std::function<std::u16string()>& clipboard_text) {
  std::optional<Range> match = Find(story, from, pattern, options);
  if (!match) return std::nullopt;
  const std::u16string matched = story.Text(*match);
  std::u16string text = replacement.Expand(matched, clipboard_text);
  if (!options.match_case) text = AdaptCase(text, matched);
  return story.SetText(*match, text);
}

}  // namespace word::story
