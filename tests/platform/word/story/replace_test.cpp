// Replace:=wdReplaceOne and Word's case adaptation, and the program's whole sequence of calls.
#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "platform/word/story/replacement.h"
#include "platform/word/story/story.h"
#include "tests/platform/word/story/story_fixture.h"

namespace word::story {
namespace {

using testing::BodyXml;
using testing::MakeStory;

TEST(AdaptCase, FollowsTheCaseOfTheMatch) {
  struct Case {
    std::u16string matched;
    std::u16string replacement;
    std::u16string expected;
  } cases[] = {
      {u"ЛИТЕРАТУРНЫЙ ОБЗОР", u"Обзор литературы", u"ОБЗОР ЛИТЕРАТУРЫ"},
      {u"abc", u"xyz", u"xyz"},
      {u"ABC", u"xyz", u"XYZ"},
      {u"Abc", u"xyz", u"Xyz"},
      {u"Город", u"москва", u"Москва"},
      {u"Город", u"«москва»", u"«Москва»"},
      {u"ГОРОД", u"ёлки-палки", u"ЁЛКИ-ПАЛКИ"},
      {u"И.О.", u"и.и. иванов", u"И.И. ИВАНОВ"},             // capitals with punctuation: all capitals
      {u"И.О. Фамилия зк", u"п.п. петров", u"п.п. петров"},  // mixed: unchanged
      {u"аБв", u"xyz", u"xyz"},
      {u"Я", u"мы", u"Мы"},       // one capital letter: only the first letter
      {u"я", u"Мы", u"Мы"},       // a small match leaves the replacement alone
      {u"2025", u"год", u"год"},  // no cased letters: unchanged
      {u"ГОД", u"", u""},
      {u"ГОД", u"2025 г.\r", u"2025 Г.\r"},
      {u"Год", u"2025 г.", u"2025 Г."},  // the first letter, wherever it stands
      {u"STRASSE", u"straße", u"STRASSE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdaptCase(c.replacement, c.matched), c.expected) << rt::ToUtf8(c.matched);
  }
}

FindOptions ProgramOptions() {
  FindOptions o;
  o.match_whole_word = true;
  o.wrap = FindWrap::kContinue;
  return o;
}

// ReplacePlaceholder's calls: Execute; Collapse start; Execute Replace:=wdReplaceOne;
// Collapse end; Execute. Returns the selection it leaves.
Range ReplacePlaceholder(Story& story, Range selection, std::u16string_view placeholder,
                         std::u16string_view replacement) {
  const FindOptions o = ProgramOptions();
  const FindPattern pattern = FindPattern::Parse(placeholder);
  const ReplacementTemplate with = ReplacementTemplate::Parse(replacement);
  if (auto r = Find(story, selection, pattern, o)) selection = *r;
  selection = story.Collapse(selection, CollapseDirection::kStart);
  if (auto r = ReplaceOne(story, selection, pattern, with, o)) selection = *r;
  selection = story.Collapse(selection, CollapseDirection::kEnd);
  if (auto r = Find(story, selection, pattern, o)) selection = *r;
  return selection;
}

TEST(ReplaceOne, TheProgramsSequence) {
  Story story = MakeStory(
      "<w:p><w:r><w:t xml:space=\"preserve\">Город, </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>год</w:t>"
      "</w:r></w:p><w:p><w:pPr><w:ind w:firstLine=\"709\"/></w:pPr><w:r><w:t>Шаблоны_общего_описания"
      "</w:t></w:r><w:r><w:t xml:space=\"preserve\"> далее</w:t></w:r></w:p><w:p><w:r><w:t>ЛИТЕРАТУРНЫЙ"
      "</w:t></w:r><w:r><w:t xml:space=\"preserve\"> ОБЗОР</w:t></w:r></w:p><w:p><w:r><w:t>город</w:t></w:r>"
      "</w:p>");
  Range sel{0, 0};
  sel = ReplacePlaceholder(story, sel, u"год", u"2025");
  EXPECT_EQ(story.Text(story.WholeStory()), u"Город, 2025\rШаблоны_общего_описания далее\rЛИТЕРАТУРНЫЙ ОБЗОР\rгород\r");
  EXPECT_EQ(sel, (Range{11, 11}));  // no other "год": the caret after the new text
  EXPECT_NE(BodyXml(story).find("<w:r><w:rPr><w:b/></w:rPr><w:t>2025</w:t></w:r>"), std::string::npos);

  sel = ReplacePlaceholder(story, sel, u"Шаблоны_общего_описания", u"Первая фраза.\r");
  EXPECT_EQ(story.Text(story.WholeStory()), u"Город, 2025\rПервая фраза.\r далее\rЛИТЕРАТУРНЫЙ ОБЗОР\rгород\r");
  EXPECT_EQ(BodyXml(story).find("<w:p><w:pPr><w:ind w:firstLine=\"709\"/></w:pPr><w:r><w:t>Первая фраза."),
            std::string(BodyXml(story)).find("<w:p><w:pPr><w:ind"));

  sel = ReplacePlaceholder(story, sel, u"ЛИТЕРАТУРНЫЙ ОБЗОР", u"Обзор литературы");
  EXPECT_EQ(story.Text(story.WholeStory()), u"Город, 2025\rПервая фраза.\r далее\rОБЗОР ЛИТЕРАТУРЫ\rгород\r");

  // Two occurrences: the one met first is replaced, the other left selected.
  sel = ReplacePlaceholder(story, sel, u"город", u"Тверь");
  EXPECT_EQ(story.Text(story.WholeStory()), u"Город, 2025\rПервая фраза.\r далее\rОБЗОР ЛИТЕРАТУРЫ\rТверь\r");
  EXPECT_EQ(story.Text(sel), u"Город");
  EXPECT_EQ(sel, (Range{0, 5}));
}

TEST(ReplaceOne, MissingPlaceholderChangesNothing) {
  Story story = MakeStory("<w:p><w:r><w:t>тема проекта</w:t></w:r></w:p>");
  const std::string before = story.ToXml();
  Range sel = ReplacePlaceholder(story, {5, 7}, u"год", u"2025");
  EXPECT_EQ(story.ToXml(), before);
  EXPECT_EQ(sel, (Range{5, 5}));
}

TEST(ReplaceOne, EmptyReplacementRemovesTheWord) {
  Story story = MakeStory("<w:p><w:r><w:t xml:space=\"preserve\">до год после</w:t></w:r></w:p>");
  ReplacePlaceholder(story, {0, 0}, u"год", u"");
  EXPECT_EQ(story.StreamText(), u"до  после\r");
}

TEST(ReplaceOne, AReplacementHoldingThePlaceholderIsFoundNext) {
  Story story = MakeStory("<w:p><w:r><w:t xml:space=\"preserve\">x год y</w:t></w:r></w:p>");
  Range sel = ReplacePlaceholder(story, {0, 0}, u"год", u"год и год");
  EXPECT_EQ(story.StreamText(), u"x год и год y\r");
  // The search goes on after the new text and wraps round to the first of its words.
  EXPECT_EQ(sel, (Range{2, 5}));
}

TEST(ReplaceOne, MatchedTextAndCaseTogether) {
  Story story = MakeStory("<w:p><w:r><w:t>ГОД</w:t></w:r></w:p>");
  FindOptions o;
  ReplaceOne(story, {0, 0}, FindPattern::Parse(u"год"), ReplacementTemplate::Parse(u"[^&] г.^pдалее"), o);
  EXPECT_EQ(story.StreamText(), u"[ГОД] Г.\rДАЛЕЕ\r");
  o.match_case = true;
  ReplaceOne(story, {0, 0}, FindPattern::Parse(u"ДАЛЕЕ"), ReplacementTemplate::Parse(u"^^конец"), o);
  EXPECT_EQ(story.StreamText(), u"[ГОД] Г.\r^конец\r");
}

}  // namespace
}  // namespace word::story
