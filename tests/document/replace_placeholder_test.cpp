// ReplacePlaceholder against a recording wrapper: the exact calls, their order,
// argument types and values, and what happens to texts Word would refuse or
// read as codes.
#include "document/replace_placeholder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/word_instance.h"
#include "tests/document/word_calls.h"

namespace {

using automation::Variant;
using dolmet::testing::Lines;

class ReplacePlaceholderTest : public ::testing::Test {
 protected:
  void SetUp() override { modMain::objWord = word.Recorded(); }
  void TearDown() override { modMain::objWord.reset(); }
  dolmet::testing::FakeWord word;
};

struct OrdinaryCase {
  const char* what;
  std::u16string placeholder;
  std::u16string text;
};

TEST_F(ReplacePlaceholderTest, OrdinaryTextsMakeTheExactSequence) {
  const OrdinaryCase cases[] = {
      {"typed", u"Город", u" Москва "},
      {"empty", u"год", u""},
      {"phrase", u"Шаблоны_общего_описания", u"Мы занимаемся проблемой ...\r"},
      {"heading", u"ЛИТЕРАТУРНЫЙ ОБЗОР", u"Литературный обзор"},
      {"quote", u"тема проекта", u"Система \"Учёт\""},
      {"255 characters", u"тема проекта", std::u16string(255, u'ж')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    word.log.Clear();
    modMain::ReplacePlaceholder(c.placeholder, c.text);
    EXPECT_EQ(word.log.Lines(), dolmet::testing::ReplaceLines(c.placeholder, c.text));
  }
}

TEST_F(ReplacePlaceholderTest, ThePhraseReachesWordWithItsCarriageReturn) {
  modMain::ReplacePlaceholder(u"Шаблоны_заключения", u"Исследован вопрос о ...\r");
  EXPECT_EQ(word.replacement->Value(u"Text"), Variant::String(u"Исследован вопрос о ...\r"));
}

TEST_F(ReplacePlaceholderTest, CaretsAreDoubledSoWordWritesThemLiterally) {
  modMain::ReplacePlaceholder(u"тема проекта", u"x^2 и ^p^^");
  EXPECT_EQ(word.log.Lines(), dolmet::testing::ReplaceLines(u"тема проекта", u"x^^2 и ^^p^^^^"));
  EXPECT_EQ(modMain::LiteralReplacementText(u"^"), u"^^");
  EXPECT_EQ(modMain::LiteralReplacementText(u"без кодов"), u"без кодов");
}

// The sequence for a text that goes through the selection: no Replace With
// text, a plain search where the replacing one would be, and the text written
// over the found placeholder.
Lines ThroughSelectionLines(const std::u16string& placeholder, const std::u16string& text, bool found) {
  Lines lines = dolmet::testing::ReplaceLines(placeholder, u"");
  auto replacing = std::find(lines.begin(), lines.end(), "Call objWord.Selection.Find.Execute(Replace:=Long 1)");
  *replacing = "Call objWord.Selection.Find.Execute()";
  if (found) lines.insert(replacing + 1, "Let objWord.Selection.Text = String " + dolmet::testing::Quoted(text));
  return lines;
}

TEST_F(ReplacePlaceholderTest, TextsWordWouldRefuseGoThroughTheSelection) {
  word.find->SetResult(u"Execute", Variant::Boolean(true));
  struct Case {
    const char* what;
    std::u16string text;
  };
  const Case cases[] = {
      {"256 characters", std::u16string(256, u'ж')},
      {"long phrase", std::u16string(300, u'д') + u"\r"},
      {"carets push it over", std::u16string(128, u'^')},  // 256 once doubled
      {"200 with carets", u"^^" + std::u16string(200, u'а') + u"^p" + std::u16string(60, u'б')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    word.log.Clear();
    modMain::ReplacePlaceholder(u"тема проекта", c.text);
    // Written as typed: the selection takes no codes, so carets stay single.
    EXPECT_EQ(word.log.Lines(), ThroughSelectionLines(u"тема проекта", c.text, true));
  }
}

TEST_F(ReplacePlaceholderTest, ALongTextForAMissingPlaceholderIsWrittenNowhere) {
  word.find->SetResult(u"Execute", Variant::Boolean(false));
  const std::u16string text(400, u'ю');
  modMain::ReplacePlaceholder(u"год", text);
  EXPECT_EQ(word.log.Lines(), ThroughSelectionLines(u"год", text, false));
}

TEST_F(ReplacePlaceholderTest, AWordErrorIsNotCaughtAndStopsTheSequence) {
  word.find->SetError(u"Execute", rt::RuntimeError(462, u"The remote server machine does not exist or is unavailable"));
  try {
    modMain::ReplacePlaceholder(u"год", u"2009");
    FAIL() << "the error must reach the caller";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 462);
  }
  const Lines lines = word.log.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Call objWord.Selection.Find.Execute() -> Error 462");
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Collapse") != l.npos; }), 0);
}

class WordInstanceTest : public ReplacePlaceholderTest {};

TEST_F(WordInstanceTest, HideShowHomeAndDiscard) {
  modMain::HideWord();
  EXPECT_EQ(word.log.Lines(), dolmet::testing::HideWordLines());
  word.log.Clear();
  modMain::ShowWord();
  EXPECT_EQ(word.log.Lines(), dolmet::testing::ShowWordLines());
  word.log.Clear();
  modMain::GoToDocumentStart();
  EXPECT_EQ(word.log.Lines(), dolmet::testing::GoToDocumentStartLines());
  word.log.Clear();
  modMain::DiscardAndQuitWord();
  EXPECT_EQ(word.log.Lines(), dolmet::testing::DiscardAndQuitWordLines());
}

TEST(TemplatePath, TheFolderAsGivenThenTheLiteral) {
  EXPECT_EQ(modMain::TemplatePath(u"D:\\Tools\\Wizard"), u"D:\\Tools\\Wizard/templates/template1.doc");
  EXPECT_EQ(modMain::TemplatePath(u"/opt/dolmet"), u"/opt/dolmet/templates/template1.doc");
  EXPECT_EQ(modMain::TemplatePath(u"/opt/dolmet/"), u"/opt/dolmet//templates/template1.doc");
}

}  // namespace
