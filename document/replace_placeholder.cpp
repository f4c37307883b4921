#include "document/replace_placeholder.h"

#include "document/late_binding.h"
#include "document/word_constants.h"
#include "document/word_instance.h"

namespace modMain {

using automation::Variant;

std::u16string LiteralReplacementText(const std::u16string& text) {
  std::u16string literal;
  literal.reserve(text.size());
  for (char16_t ch : text) {
    literal += ch;
    if (ch == u'^') literal += u'^';
  }
  return literal;
}

namespace {

void SetFindOptions(const std::u16string& placeholder, const std::u16string& replacement) {
  const automation::ObjectPtr find = Member(Member(objWord, u"Selection"), u"Find");
  find->Let(u"Text", Variant::String(placeholder));
  Member(find, u"Replacement")->Let(u"Text", Variant::String(replacement));
  find->Let(u"Forward", Variant::Boolean(true));
  find->Let(u"Wrap", Variant::Long(wd::wdFindContinue));
  find->Let(u"Format", Variant::Boolean(false));
  find->Let(u"MatchCase", Variant::Boolean(false));
  find->Let(u"MatchWholeWord", Variant::Boolean(true));
  find->Let(u"MatchWildcards", Variant::Boolean(false));
  find->Let(u"MatchSoundsLike", Variant::Boolean(false));
  find->Let(u"MatchAllWordForms", Variant::Boolean(false));
}

void Collapse(const automation::ObjectPtr& selection, int32_t direction) {
  Invoke(selection, u"Collapse", {}, {{u"Direction", Variant::Long(direction)}});
}

}  // namespace

void ReplacePlaceholder(const std::u16string& placeholder, const std::u16string& text) {
  const std::u16string literal = LiteralReplacementText(text);
  // Word refuses a Replace With text over 255 characters; such a text is written
  // through the selection instead, which has no limit and takes no codes.
  const bool through_selection = literal.size() > wd::kLongestFindString;

  Invoke(Member(Member(objWord, u"Selection"), u"Find"), u"ClearFormatting");
  Invoke(Member(Member(Member(objWord, u"Selection"), u"Find"), u"Replacement"), u"ClearFormatting");
  SetFindOptions(placeholder, through_selection ? std::u16string() : literal);
  // The first occurrence forward from the selection (continuing from the
  // document's start at its end) becomes the selection.
  Invoke(Member(Member(objWord, u"Selection"), u"Find"), u"Execute");

  const automation::ObjectPtr selection = Member(objWord, u"Selection");
  Collapse(selection,
           EqualsTrue(Member(selection, u"Find")->Get(u"Forward")) ? wd::wdCollapseStart : wd::wdCollapseEnd);
  // From the start of that occurrence the replacing search meets it first, so
  // exactly that one is replaced.
  if (through_selection) {
    // The same search the replacing Execute would make, so the same occurrence
    // is the one written over; only a found placeholder is written over.
    if (Invoke(Member(selection, u"Find"), u"Execute").AsBoolean()) selection->Let(u"Text", Variant::String(text));
  } else {
    Invoke(Member(selection, u"Find"), u"Execute", {}, {{u"Replace", Variant::Long(wd::wdReplaceOne)}});
  }
  // From just after the inserted text, a last search selects the next
  // remaining occurrence of the placeholder, if the document holds one, and
  // replaces nothing; the next call's search starts from the selection it leaves.
  Collapse(selection,
           EqualsTrue(Member(selection, u"Find")->Get(u"Forward")) ? wd::wdCollapseEnd : wd::wdCollapseStart);
  Invoke(Member(selection, u"Find"), u"Execute");
}

}  // namespace modMain
