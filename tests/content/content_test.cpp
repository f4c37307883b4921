// The texts are checked against the facts the wording itself gives away: lengths,
// counts, the few Latin letters among the Cyrillic ones, the texts that repeat.
// A text retyped or copied with one character wrong fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/page_texts.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "platform/runtime/utf16.h"
#include "tests/support/fold_capitals.h"

namespace content {
namespace {

std::string U8(const std::u16string& s) { return rt::ToUtf8(s); }

struct StepFacts {
  rt::Integer step;
  size_t options;
  size_t description_length;
};

constexpr StepFacts kFacts[] = {
    {3, 10, 274}, {4, 7, 138},  {5, 5, 214},  {6, 10, 34},  {7, 4, 40},   {8, 6, 72},   {9, 3, 90},    {10, 7, 485},
    {11, 8, 107}, {12, 9, 107}, {13, 4, 107}, {14, 4, 929}, {15, 4, 961}, {16, 4, 116}, {17, 10, 295},
};

const std::u16string kIntroductionTitle = u"Выбор красивых и грамотных фраз для написания введения";

TEST(StepContent, CountsAndLengthsOfEveryStep) {
  for (const auto& f : kFacts) {
    SCOPED_TRACE(f.step);
    const StepContent& c = StepContentOf(f.step);
    EXPECT_EQ(c.Step, f.step);
    EXPECT_EQ(c.Phrases.size(), f.options);
    EXPECT_EQ(c.StepDescription.size(), f.description_length);
    for (const auto& p : c.Phrases) EXPECT_FALSE(p.empty());
    if (f.step != 17) {
      EXPECT_FALSE(c.FrameCaption.empty());
    }
  }
}

TEST(StepContent, OutsideTheChoiceStepsThereIsNoRecord) {
  EXPECT_THROW(StepContentOf(2), std::out_of_range);
  EXPECT_THROW(StepContentOf(18), std::out_of_range);
  EXPECT_THROW(ChoiceStepPlaceholder(2), std::out_of_range);
  EXPECT_THROW(ChoiceStepPlaceholder(18), std::out_of_range);
}

TEST(StepContent, TitlesOfTheSteps) {
  for (rt::Integer s = 3; s <= 13; ++s) EXPECT_EQ(StepContentOf(s).StepName, kIntroductionTitle) << s;
  EXPECT_EQ(StepContentOf(14).StepName, u"Выбор названия главы 1");
  EXPECT_EQ(StepContentOf(15).StepName, u"Выбор названия главы 2");
  EXPECT_EQ(StepContentOf(16).StepName, u"Выбор названия главы 3");
  EXPECT_EQ(StepContentOf(17).StepName, u"Составление шаблона заключения");
  EXPECT_EQ(StepContentOf(14).FrameCaption, u"Варианты названия главы 1");
  EXPECT_EQ(StepContentOf(15).FrameCaption, u"Варианты названия главы 2");
  EXPECT_EQ(StepContentOf(16).FrameCaption, u"Варианты названия главы 3");
  EXPECT_EQ(StepContentOf(17).FrameCaption, u"");
}

TEST(StepContent, SamplesAtBothEndsOfTheLists) {
  EXPECT_EQ(StepContentOf(3).Phrases.front(), u"Данная работа является ... исследованием, относящимся к области ...");
  EXPECT_EQ(StepContentOf(3).FrameCaption, u"Общее описание проблемы");
  EXPECT_EQ(StepContentOf(4).Phrases.front(), u"Эти проблемы актуальны потому, что ...");
  EXPECT_EQ(StepContentOf(8).Phrases.back(), u"Итак, нами были выдвинуты гипотезы: ...");
  EXPECT_EQ(StepContentOf(14).Phrases.front(), u"Литературный обзор");
  EXPECT_EQ(StepContentOf(15).Phrases[1], u"Технологичекая часть");  // sic
  EXPECT_EQ(StepContentOf(17).Phrases.back(),
            u"Работа оказалась сложной и не была бы выполнена без поддержки таких ученых как ...");
  EXPECT_EQ(StepContentOf(6).StepDescription, u"Их перечень достаточно стандартен:");
}

TEST(StepContent, StepsElevenToThirteenShareOneDescription) {
  const auto& d = StepContentOf(11).StepDescription;
  EXPECT_EQ(
      d,
      u"Во введении обязательно должны быть указаны методы, которыми вы пользователись при проведении исследования.");
  EXPECT_EQ(StepContentOf(12).StepDescription, d);
  EXPECT_EQ(StepContentOf(13).StepDescription, d);
}

// Every text of steps 3 to 17, tagged with where it stands.
std::vector<std::pair<std::string, std::u16string>> AllChoiceTexts() {
  std::vector<std::pair<std::string, std::u16string>> all;
  for (rt::Integer s = kFirstChoiceStep; s <= kLastChoiceStep; ++s) {
    const auto& c = StepContentOf(s);
    const std::string at = "step " + std::to_string(s);
    all.emplace_back(at + " name", c.StepName);
    all.emplace_back(at + " description", c.StepDescription);
    all.emplace_back(at + " frame", c.FrameCaption);
    for (size_t i = 0; i < c.Phrases.size(); ++i)
      all.emplace_back(at + " phrase " + std::to_string(i + 1), c.Phrases[i]);
  }
  return all;
}

TEST(StepContent, OnlyTheCharactersTheWordingUses) {
  const std::u16string punctuation = u" (),-.:?<>[]123";
  for (const auto& [where, text] : AllChoiceTexts()) {
    for (char16_t ch : text) {
      const bool cyrillic = (ch >= u'А' && ch <= u'я') || ch == u'ё' || ch == u'Ё';
      const bool latin = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
      EXPECT_TRUE(cyrillic || latin || punctuation.find(ch) != std::u16string::npos)
          << where << ": U+" << std::hex << static_cast<int>(ch);
    }
  }
}

TEST(StepContent, LatinLettersStandOnlyWhereTheWordingHasThem) {
  // Where a Latin letter is expected, and which letters; any other Latin letter
  // is a Cyrillic look-alike typed in the wrong alphabet.
  const std::map<std::string, std::u16string> expected = {
      {"step 4 phrase 2", u"XX"}, {"step 6 phrase 2", u"N"},
      {"step 6 phrase 3", u"N"},  {"step 6 phrase 5", u"N"},
      {"step 6 phrase 7", u"N"},  {"step 6 phrase 8", u"C"},
      {"step 12 phrase 8", u"C"}, {"step 17 description", u"presentperfect"},
  };
  for (const auto& [where, text] : AllChoiceTexts()) {
    std::u16string latin;
    for (char16_t ch : text)
      if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z')) latin += ch;
    auto it = expected.find(where);
    EXPECT_EQ(U8(latin), it == expected.end() ? "" : U8(it->second)) << where;
  }
  // The two phrases begin with the Latin C (U+0043), the rest of the word Cyrillic.
  EXPECT_EQ(StepContentOf(6).Phrases[7], u"\u0043правочно-информационные и энциклопедические материалы ...");
  EXPECT_EQ(StepContentOf(12).Phrases[7], u"\u0043ледовательно, мы должны полагать, что ...");
}

TEST(StepContent, FullStopsComeInThreesExceptTheBracketedPair) {
  std::vector<std::string> pairs;
  for (const auto& [where, text] : AllChoiceTexts()) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'.') continue;
      size_t run = 1;
      while (i + run < text.size() && text[i + run] == u'.') ++run;
      if (run == 2) pairs.push_back(where);
      EXPECT_TRUE(run == 1 || run == 2 || run == 3) << where;
      i += run - 1;
    }
  }
  EXPECT_EQ(pairs, (std::vector<std::string>{"step 17 phrase 8", "step 17 phrase 8"}));
  EXPECT_EQ(StepContentOf(17).Phrases[7],
            u"Результаты работы опубликованы в статье [..] и в тезисах доклада на конференции [..] ...");
}

TEST(StepContent, OnlyTheKnownTextsRepeat) {
  std::map<std::u16string, std::vector<std::string>> seen;
  for (const auto& [where, text] : AllChoiceTexts()) {
    if (text == kIntroductionTitle || text.empty()) continue;
    seen[text].push_back(where);
  }
  std::set<std::u16string> repeated;
  for (const auto& [text, places] : seen)
    if (places.size() > 1) repeated.insert(text);
  const std::set<std::u16string> expected = {
      u"Мы занимаемся изучением ...",  // step 5 phrase 3, step 7 phrase 2
      u"Цель работы - ...",            // step 10 phrase 1, step 13 phrase 2
      StepContentOf(11).StepDescription,
  };
  EXPECT_EQ(repeated, expected);
  EXPECT_EQ(StepContentOf(5).Phrases[2], StepContentOf(7).Phrases[1]);
  EXPECT_EQ(StepContentOf(10).Phrases[0], StepContentOf(13).Phrases[1]);
}

TEST(StepContent, LongestChapterTitleIsTheLastOfStepSixteen) {
  size_t longest = 0;
  for (rt::Integer s = 14; s <= 16; ++s)
    for (const auto& p : StepContentOf(s).Phrases) longest = std::max(longest, p.size());
  EXPECT_EQ(longest, 106u);
  EXPECT_EQ(StepContentOf(16).Phrases[3].size(), 106u);
}

TEST(Placeholders, TheTwentyFiveInTheirOrderAndForm) {
  const auto& rows = TitlePagePlaceholders();
  const std::u16string title[] = {
      u"Наименование вуза", u"Подразделение вуза", u"тема проекта",    u"И.О. Фамилия зк", u"И.О. Фамилия ру",
      u"И.О. Фамилия ко",   u"И.О. Фамилия ре",    u"И.О. Фамилия ди", u"Город",           u"год"};
  for (size_t i = 0; i < kTitlePageRows; ++i) {
    EXPECT_EQ(rows[i].Text, title[i]) << i + 1;
    EXPECT_EQ(rows[i].Form, ReplacementForm::kTyped);
  }
  for (rt::Integer s = 3; s <= 17; ++s) {
    const auto& p = ChoiceStepPlaceholder(s);
    const bool heading = s >= 14 && s <= 16;
    EXPECT_EQ(p.Form, heading ? ReplacementForm::kHeading : ReplacementForm::kPhrase) << s;
    if (heading) {
      EXPECT_EQ(p.Text.find(u'_'), std::u16string::npos);
    } else {
      EXPECT_EQ(p.Text.rfind(u"Шаблоны_", 0), 0u) << s;
      EXPECT_EQ(p.Text.find(u' '), std::u16string::npos) << s;
    }
  }
  EXPECT_EQ(ChoiceStepPlaceholder(4).Text, u"Шаблоны_указания_актуальности");
  EXPECT_EQ(ChoiceStepPlaceholder(6).Text, u"Шаблоны_описания_основных_источников_информации");
  EXPECT_EQ(ChoiceStepPlaceholder(14).Text, u"ЛИТЕРАТУРНЫЙ ОБЗОР");
  EXPECT_EQ(ChoiceStepPlaceholder(15).Text, u"ТЕХНОЛОГИЧЕСКАЯ ЧАСТЬ");
  EXPECT_EQ(ChoiceStepPlaceholder(16).Text, u"ЭКОНОМИЧЕСКАЯ ЧАСТЬ");
  EXPECT_EQ(ChoiceStepPlaceholder(17).Text, u"Шаблоны_заключения");
}

using dolmet::testing::FoldCapitals;

TEST(Placeholders, DistinctWhateverTheCaseAndMadeOfTheirFewCharacters) {
  std::set<std::u16string> folded;
  std::vector<std::u16string> all;
  for (const auto& p : TitlePagePlaceholders()) all.push_back(p.Text);
  for (rt::Integer s = 3; s <= 17; ++s) all.push_back(ChoiceStepPlaceholder(s).Text);
  for (const auto& t : all) {
    EXPECT_TRUE(folded.insert(FoldCapitals(t)).second) << U8(t);
    for (char16_t ch : t) {
      const bool cyrillic = (ch >= u'А' && ch <= u'я') || ch == u'ё' || ch == u'Ё';
      EXPECT_TRUE(cyrillic || ch == u' ' || ch == u'.' || ch == u'_') << U8(t);
    }
  }
  EXPECT_EQ(folded.size(), 25u);
}

TEST(PageTexts, WelcomeTitleDataAndFinalPages) {
  EXPECT_EQ(WelcomeTitle(), u"Приветствуем");
  EXPECT_EQ(WelcomeDescription().rfind(u"Только что вы запустили программу ... ", 0), 0u);
  EXPECT_EQ(WelcomeDescription().size(), 356u);
  EXPECT_EQ(TitleDataTitle(), u"Сбор данных для заполнения титульного листа");
  EXPECT_EQ(TitleDataDescription().size(), 417u);
  EXPECT_EQ(FinalTitle(), u"Завершение работы программы");
  EXPECT_EQ(FinalDescription().size(), 284u);
  EXPECT_NE(FinalDescription().find(u"кнопки <Просмотр> Будет запущен Word, в коттором"), std::u16string::npos);
  EXPECT_NE(FinalDescription().find(u"работа прогаммы будет завершена"), std::u16string::npos);
  EXPECT_EQ(FinalButtonCaption(), u"Просмотр");
}

TEST(PageTexts, RowLabelsOfTheTitlePage) {
  const auto& labels = TitleDataLabels();
  EXPECT_EQ(labels[0], u"Полное наименование вуза без сокращений");
  EXPECT_EQ(labels[3], u"Заведующий кафедрой (напр.: Д.Д. Бурмасов)");
  EXPECT_EQ(labels[8], u"Город, где пройдёт защита (напр.: Москва)");
  EXPECT_EQ(labels[9], u"Год планируемой защиты (напр.: 2009)");
  for (const auto& l : labels) EXPECT_FALSE(l.empty());
}

}  // namespace
}  // namespace content
