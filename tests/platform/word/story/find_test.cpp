// Find as Selection.Find.Execute does it, with the settings the program uses and others.
#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/story/find.h"
#include "platform/word/story/story.h"
#include "tests/platform/word/story/story_fixture.h"
#include "tests/support/seeded_random.h"

namespace word::story {
namespace {

using testing::MakeStory;

// A body of one paragraph per text.
std::string Paragraphs(std::initializer_list<const char*> texts) {
  std::string body;
  for (const char* t : texts) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">";
    body += t;
    body += "</w:t></w:r></w:p>";
  }
  return body;
}

FindOptions ProgramOptions() {
  FindOptions o;
  o.match_case = false;
  o.match_whole_word = true;
  o.forward = true;
  o.wrap = FindWrap::kContinue;
  return o;
}

std::optional<std::u16string> FoundText(const Story& story, std::u16string_view what, FindOptions o,
                                        Range from = {0, 0}) {
  std::optional<Range> r = Find(story, from, FindPattern::Parse(what), o);
  if (!r) return std::nullopt;
  return story.Text(*r);
}

TEST(Find, PlaceholderSplitOverRunsAndMarkup) {
  const char* bodies[] = {
      // two runs, different formatting
      "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Шаблоны_общего</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
      "<w:t>_описания</w:t></w:r></w:p>",
      // three runs with a bookmark and proofing marks between them
      "<w:p><w:r><w:t>Шаблоны</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:bookmarkStart w:id=\"0\" "
      "w:name=\"b\"/><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t>_общего_</w:t></w:r>"
      "<w:proofErr w:type=\"spellEnd\"/><w:bookmarkEnd w:id=\"0\"/><w:r><w:t>описания</w:t></w:r></w:p>",
      // inside a hyperlink and a content control
      "<w:p><w:hyperlink><w:r><w:t>Шаблоны_</w:t></w:r></w:hyperlink><w:sdt><w:sdtContent><w:r>"
      "<w:t>общего_описания</w:t></w:r></w:sdtContent></w:sdt></w:p>",
  };
  for (const char* body : bodies) {
    Story story = MakeStory(body);
    std::optional<Range> r = Find(story, {0, 0}, FindPattern::Parse(u"Шаблоны_общего_описания"), ProgramOptions());
    ASSERT_TRUE(r) << body;
    EXPECT_EQ(*r, (Range{0, 23})) << body;
  }
}

TEST(Find, CaseIsFoldedWithCyrillicAndYo) {
  Story story = MakeStory(Paragraphs({"ЛИТЕРАТУРНЫЙ ОБЗОР", "Ёлка и ЁЖ", "Straße"}));
  FindOptions o = ProgramOptions();
  EXPECT_EQ(FoundText(story, u"литературный обзор", o), u"ЛИТЕРАТУРНЫЙ ОБЗОР");
  EXPECT_EQ(FoundText(story, u"ёлка", o), u"Ёлка");
  EXPECT_EQ(FoundText(story, u"ёж", o), u"ЁЖ");
  EXPECT_EQ(FoundText(story, u"STRASSE", o), std::nullopt);  // one-to-one folding only
  EXPECT_EQ(FoundText(story, u"STRAßE", o), u"Straße");
  o.match_case = true;
  EXPECT_EQ(FoundText(story, u"ёлка", o), std::nullopt);
  EXPECT_EQ(FoundText(story, u"Ёлка", o), u"Ёлка");
}

TEST(Find, WholeWordTraps) {
  struct Case {
    const char* paragraph;
    bool found;
  } cases[] = {
      {"года", false},        {"годы", false}, {"Город", false}, {"пригод", false},
      {"2024год", false},     {"год_", false},  // the underscore joins words
      {"год", true},                            // the whole paragraph: marks on both sides
      {"год начала", true},                     // at a paragraph's start
      {"конец год", true},                      // at its end
      {"в год.", true},       {"(год)", true}, {"«год»", true},  {"год-два", true},  // a hyphen is a boundary
      {"год'", true},                                                                // so is an apostrophe
      {"год\xC2\xA0x", true},                                                        // and a no-break space
      {"ГОД", true},
  };
  for (const Case& c : cases) {
    Story story = MakeStory(Paragraphs({"начало", c.paragraph}));
    EXPECT_EQ(FoundText(story, u"год", ProgramOptions()).has_value(), c.found) << c.paragraph;
  }
  Story breaks = MakeStory("<w:p><w:r><w:t>a</w:t><w:tab/><w:t>год</w:t><w:br/><w:t>b</w:t></w:r></w:p>");
  EXPECT_EQ(Find(breaks, {0, 0}, FindPattern::Parse(u"год"), ProgramOptions()), (Range{2, 5}));
  FindOptions parts = ProgramOptions();
  parts.match_whole_word = false;
  EXPECT_EQ(FoundText(MakeStory(Paragraphs({"ПОГОДА"})), u"год", parts), u"ГОД");
}

TEST(Find, WholeWordWithSpacesAndPunctuationInside) {
  struct Case {
    const char* paragraph;
    bool found;
  } cases[] = {
      {"И.О. Фамилия зк", true},   {"Заведующий: И.О. Фамилия зк.", true},
      {"xИ.О. Фамилия зк", false}, {"И.О. Фамилия зкх", false},
      {"И.О. Фамилия ру", false},
  };
  for (const Case& c : cases) {
    Story story = MakeStory(Paragraphs({c.paragraph}));
    EXPECT_EQ(FoundText(story, u"И.О. Фамилия зк", ProgramOptions()).has_value(), c.found) << c.paragraph;
  }
  Story heading = MakeStory(Paragraphs({"ЛИТЕРАТУРНЫЙ ОБЗОРА", "литературный обзор"}));
  EXPECT_EQ(Find(heading, {0, 0}, FindPattern::Parse(u"ЛИТЕРАТУРНЫЙ ОБЗОР"), ProgramOptions()), (Range{20, 38}));
}

TEST(Find, ForwardFromTheSelectionAndWrapping) {
  // "год" at 0, 8 and 16: "год ааа\rгод ббб\rгод\r"
  Story story = MakeStory(Paragraphs({"год ааа", "год ббб", "год"}));
  const FindPattern pattern = FindPattern::Parse(u"год");
  FindOptions wrap = ProgramOptions();
  FindOptions stop = ProgramOptions();
  stop.wrap = FindWrap::kStop;
  FindOptions ask = stop;
  ask.wrap = FindWrap::kAsk;
  struct Case {
    const char* name;
    Range from;
    const FindOptions& options;
    std::optional<Range> expected;
  } cases[] = {
      {"caret at a match finds it", {8, 8}, wrap, Range{8, 11}},
      {"caret inside a match skips it", {9, 9}, wrap, Range{16, 19}},
      {"selection equal to a match is searched past", {8, 11}, wrap, Range{16, 19}},
      {"selection equal to the last match wraps", {16, 19}, wrap, Range{0, 3}},
      {"caret after the last match wraps", {19, 19}, wrap, Range{0, 3}},
      {"without wrap the end stops it", {19, 19}, stop, std::nullopt},
      {"wdFindAsk acts as wdFindStop", {19, 19}, ask, std::nullopt},
      {"selection equal to a match goes on even without wrap", {0, 3}, stop, Range{8, 11}},
      {"a match inside the selection comes first", {4, 19}, wrap, Range{8, 11}},
      {"without wrap a selection holding no match fails", {4, 7}, stop, std::nullopt},
      {"with wrap a selection holding no match goes on", {4, 7}, wrap, Range{8, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(story, c.from, pattern, c.options), c.expected) << c.name;
  }
}

TEST(Find, TheOnlyMatchSelectedIsFoundAgainAfterWrapping) {
  Story story = MakeStory(Paragraphs({"x год y"}));
  EXPECT_EQ(Find(story, {2, 5}, FindPattern::Parse(u"год"), ProgramOptions()), (Range{2, 5}));
}

TEST(Find, Backward) {
  Story story = MakeStory(Paragraphs({"год ааа", "год ббб", "год"}));
  const FindPattern pattern = FindPattern::Parse(u"год");
  FindOptions back = ProgramOptions();
  back.forward = false;
  EXPECT_EQ(Find(story, {12, 12}, pattern, back), (Range{8, 11}));
  EXPECT_EQ(Find(story, {8, 11}, pattern, back), (Range{0, 3}));
  EXPECT_EQ(Find(story, {0, 3}, pattern, back), (Range{16, 19}));
  back.wrap = FindWrap::kStop;
  EXPECT_EQ(Find(story, {2, 2}, pattern, back), std::nullopt);
}

TEST(Find, FailedSearchAndEmptyText) {
  Story story = MakeStory(Paragraphs({"тема проекта"}));
  EXPECT_EQ(Find(story, {3, 3}, FindPattern::Parse(u"Город"), ProgramOptions()), std::nullopt);
  EXPECT_EQ(Find(story, {3, 3}, FindPattern::Parse(u""), ProgramOptions()), std::nullopt);
}

TEST(Find, OtherStoriesAndFieldCodesAreNotSearched) {
  Story story = MakeStory(
      "<w:p><w:r><w:drawing><wp:anchor><w:txbxContent><w:p><w:r><w:t>год</w:t></w:r></w:p>"
      "</w:txbxContent></wp:anchor></w:drawing></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText>год</w:instrText></w:r><w:r><w:t>год</w:t></w:r><w:r><w:fldChar "
      "w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/>"
      "</w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r><w:del><w:r><w:delText>год</w:delText></w:r>"
      "</w:del></w:p>");
  EXPECT_EQ(story.StreamText(), u"1\x02\r");
  EXPECT_EQ(Find(story, {0, 0}, FindPattern::Parse(u"год"), ProgramOptions()), std::nullopt);
  EXPECT_EQ(Find(story, {0, 0}, FindPattern::Parse(u"^f"), FindOptions{}), (Range{1, 2}));
}

TEST(Find, CaretCodesMatchStructure) {
  Story story = MakeStory(
      "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>1 \xC2\xA0 b</w:t><w:br w:type=\"page\"/></w:r></w:p>"
      "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>c</w:t></w:r></w:p><w:p/>");
  ASSERT_EQ(story.StreamText(), u"a\t1 \u00A0 b\f\rc\f\r");
  FindOptions o;
  struct Case {
    std::u16string what;
    std::optional<Range> found;
  } cases[] = {
      {u"a^t", Range{0, 2}},   {u"^#", Range{2, 3}},   {u"^$^t", Range{0, 2}},   {u"1^wb", Range{2, 7}},
      {u"^p", Range{8, 9}},    {u"^m", Range{7, 8}},   {u"^b", Range{10, 11}},   {u"c^12", Range{9, 11}},
      {u"^13c", Range{8, 10}}, {u"^?^?", Range{0, 2}}, {u"b^?^?", std::nullopt}, {u"^u160", Range{4, 5}},
      {u"^s ", Range{4, 6}},   {u"^d", std::nullopt},  {u"1^w^w", Range{2, 6}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(story, {0, 0}, FindPattern::Parse(c.what), o), c.found) << rt::ToUtf8(c.what);
  }
}

TEST(Find, WordCharacters) {
  struct Case {
    char32_t c;
    bool word;
  } cases[] = {
      {U'a', true},      {U'Я', true},   {U'ё', true},       {U'7', true},     {U'_', true},
      {U'\u0301', true}, {U' ', false},  {U'-', false},      {U'\'', false},   {U'\u2019', false},
      {U'.', false},     {U'\r', false}, {U'\u00A0', false}, {U'\x1E', false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWordCharacter(c.c), c.word) << static_cast<uint32_t>(c.c);
}

}  // namespace
}  // namespace word::story

namespace word::story {
namespace {

// Every match of a literal search, against a plain scan of the (folded) stream: needles of
// every length at every alignment, overlapping, at the very end of the story; with case
// folded, units that fold alike (the Kelvin sign, old Cyrillic forms) and surrogate pairs.
TEST(Find, LiteralSearchFindsEveryMatch) {
  struct Case {
    bool match_case;
    std::u16string alphabet;
    size_t longest;
  } cases[] = {
      {true, u"ab", 200},
      {true, u"abя\u0530", 200},
      {false, u"aAbя", 200},
      {false, u"kK\u212A_тТ\u1C84 ", 300},
      {false, u"a\U00010400\U00010428\U0001F600Я", 120},
  };
  dolmet_test::SeededRandom next(99);
  for (const Case& c : cases) {
    // Whole characters, so no pair is cut when the alphabet has them.
    std::vector<std::u16string> letters;
    for (size_t i = 0; i < c.alphabet.size(); ++i) {
      const size_t len = (c.alphabet[i] & 0xFC00) == 0xD800 ? 2 : 1;
      letters.push_back(c.alphabet.substr(i, len));
      i += len - 1;
    }
    for (int round = 0; round < 20; ++round) {
      std::u16string text;
      const size_t length = 1 + next(static_cast<uint32_t>(c.longest));
      for (size_t i = 0; i < length; ++i) text += letters[next(static_cast<uint32_t>(letters.size()))];
      Story story = MakeStory("<w:p><w:r><w:t xml:space=\"preserve\">" + rt::ToUtf8(text) + "</w:t></w:r></w:p>");
      const std::u16string& stream = story.StreamText();
      const std::u16string compared = c.match_case ? stream : detail::FoldCase(stream);
      for (int k = 0; k < 10; ++k) {
        const size_t m = 1 + next(40);
        const size_t at = next(static_cast<uint32_t>(stream.size()));
        const std::u16string needle = stream.substr(at, m);
        const std::u16string wanted = c.match_case ? needle : detail::FoldCase(needle);
        FindOptions o;
        o.match_case = c.match_case;
        std::vector<Position> expected, got;
        for (size_t i = 0; i + wanted.size() <= compared.size(); ++i) {
          if (compared.compare(i, wanted.size(), wanted) == 0) expected.push_back(static_cast<Position>(i));
        }
        Range from{0, 0};
        while (auto r = Find(story, from, FindPattern::Parse(needle), o)) {
          got.push_back(r->start);
          from = {r->start + 1, r->start + 1};
        }
        ASSERT_EQ(got, expected) << c.match_case << " " << round << " " << rt::ToUtf8(needle);
      }
    }
  }
}

// Every search after an edit, with and without MatchCase, finds what a plain scan of the
// whole stream finds, including matches that straddle the place of the last edit.
TEST(Find, EveryMatchAfterEdits) {
  dolmet_test::SeededRandom next(3);
  const std::u16string letters = u"aAбБ_ \u212Ak";
  auto random_text = [&](size_t length) {
    std::u16string text;
    for (size_t i = 0; i < length; ++i) text.push_back(letters[next(static_cast<uint32_t>(letters.size()))]);
    return text;
  };
  std::string body;
  for (int p = 0; p < 4; ++p)
    body += "<w:p><w:r><w:t xml:space=\"preserve\">" + rt::ToUtf8(random_text(60)) + "</w:t></w:r></w:p>";
  Story story = MakeStory(body);
  for (int edit = 0; edit < 60; ++edit) {
    const Position end = story.End();
    const Position a = static_cast<Position>(next(static_cast<uint32_t>(end)));
    const Position b = std::min<Position>(end - 1, a + static_cast<Position>(next(6)));
    std::u16string text = random_text(next(12));
    if (next(4) == 0) text += u"\r";
    story.SetText({std::min(a, b), b}, text);
    for (bool match_case : {true, false}) {
      const Position at = static_cast<Position>(next(static_cast<uint32_t>(story.End())));
      const std::u16string needle = story.Text({at, at + 1 + static_cast<Position>(next(20))});
      FindOptions o;
      o.match_case = match_case;
      std::vector<Position> expected, got;
      Range from{0, 0};
      while (auto r = Find(story, from, FindPattern::Parse(needle), o)) {
        got.push_back(r->start);
        from = {r->start + 1, r->start + 1};
      }
      const std::u16string compared = match_case ? story.StreamText() : detail::FoldCase(story.StreamText());
      const std::u16string wanted = match_case ? needle : detail::FoldCase(needle);
      for (size_t i = 0; i + wanted.size() <= compared.size(); ++i) {
        if (compared.compare(i, wanted.size(), wanted) == 0) expected.push_back(static_cast<Position>(i));
      }
      ASSERT_EQ(got, expected) << edit << " " << match_case << " " << rt::ToUtf8(needle);
      ASSERT_EQ(story.Text({0, story.End()}), story.StreamText());
    }
  }
}

}  // namespace
}  // namespace word::story
