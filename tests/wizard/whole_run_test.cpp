// Whole runs of the wizard against the recorded fake Word: the exact calls of
// a run from start-up to the hand-over, the 25 replacement texts, the busy
// pointer, and every way of leaving early.
#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "document/replace_placeholder.h"
#include "platform/forms/program.h"
#include "platform/runtime/utf16.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::Lines;
using dolmet::testing::WizardHarness;

dolmet::testing::Lines StartUpLines() {
  Lines lines = dolmet::testing::StartWordLines(dolmet::testing::kProgramFolder);
  dolmet::testing::Append(lines, dolmet::testing::HideWordLines());
  return lines;
}

// What the student does on a choice step: the options clicked, in order (the
// last one stays selected); none means going on with nothing selected.
struct Choice {
  int16_t step;
  std::vector<int16_t> clicks;
};

TEST(WholeRun, FromStartUpToTheHandOverWithTheExactWordCalls) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  Lines expected = StartUpLines();
  EXPECT_EQ(h.word.log.Lines(), expected);

  std::vector<int16_t> pointers_while_writing;
  h.word.find->SetHandler(u"ClearFormatting", [&](const automation::Arguments&, const automation::NamedArguments&) {
    pointers_while_writing.push_back(h.Window().MousePointer());
    return automation::Variant();
  });

  h.ClickNext();  // step 1 writes nothing
  EXPECT_EQ(h.word.log.Lines(), expected);

  const std::u16string typed[10] = {u"Московский государственный университет",
                                    u" кафедра философии ",
                                    u"Учёт ^ контроль «Ромашка»",
                                    u"Д.Д. Бурмасов",
                                    u"Г.Г. Жевлаков",
                                    u"",
                                    u"Л.Л. Фарутин",
                                    u"Е.А. Мозглин",
                                    u"Москва",
                                    u"2009"};
  for (int16_t i = 1; i <= 10; ++i) h.view.Type(h.Window().txtValue(i), typed[i - 1]);
  h.ClickNext();
  std::vector<std::u16string> written;
  for (size_t i = 0; i < 10; ++i) {
    dolmet::testing::Append(expected, dolmet::testing::ReplaceLines(content::TitlePagePlaceholders()[i].Text,
                                                                    modMain::LiteralReplacementText(typed[i])));
    written.push_back(typed[i]);
  }
  EXPECT_EQ(h.word.log.Lines(), expected);

  const Choice choices[] = {{3, {2}},  {4, {1}},  {5, {1, 3}}, {6, {8}},  {7, {2}},  {8, {6}},  {9, {}},      {10, {1}},
                            {11, {8}}, {12, {8}}, {13, {4}},   {14, {1}}, {15, {2}}, {16, {4}}, {17, {8, 10}}};
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.step);
    ASSERT_EQ(modMain::intStep, c.step);
    for (int16_t i : c.clicks) h.view.Select(h.Window().optIntroduction(i));
    h.ClickNext();
    const content::Placeholder& placeholder = content::ChoiceStepPlaceholder(c.step);
    std::u16string text;
    if (!c.clicks.empty()) {
      text = content::StepContentOf(c.step).Phrases[static_cast<size_t>(c.clicks.back() - 1)];
      if (placeholder.Form == content::ReplacementForm::kPhrase) text += u"\r";
    }
    dolmet::testing::Append(expected, dolmet::testing::ReplaceLines(placeholder.Text, text));
    written.push_back(text);
    EXPECT_EQ(h.word.log.Lines(), expected);
    EXPECT_EQ(h.Window().MousePointer(), forms::vbDefault);
  }
  ASSERT_EQ(written.size(), 25u);
  // The forms of the texts: typed as typed, phrase with one CR, heading alone, empty when unchosen.
  EXPECT_EQ(written[2], u"Учёт ^ контроль «Ромашка»");
  EXPECT_EQ(written[10 + 0], u"Ввиду ... в этой области часто возникает (для этой области характерна) проблема ...\r");
  EXPECT_EQ(written[10 + 2], u"Мы занимаемся изучением ...\r");
  EXPECT_EQ(written[10 + 3], u"Cправочно-информационные и энциклопедические материалы ...\r");
  EXPECT_EQ(written[10 + 6], u"");
  EXPECT_EQ(written[10 + 11], u"Литературный обзор");
  EXPECT_EQ(written[10 + 12], u"Технологичекая часть");
  EXPECT_EQ(
      written[10 + 13],
      u"Пути повышения эффективности производственной (экономической, социальной политической и т.п.) деятельности");
  EXPECT_EQ(written[10 + 14], u"Работа оказалась сложной и не была бы выполнена без поддержки таких ученых как ...\r");
  // 25 replacements, each writing under the hourglass (step 2's ten in one click).
  EXPECT_EQ(pointers_while_writing, std::vector<int16_t>(25, forms::vbHourglass));

  ASSERT_EQ(modMain::intStep, 18);
  std::weak_ptr<dolmet::frmMain> window = modMain::frmMain;
  int16_t pointer_at_hand_over = -1;
  h.word.selection->SetHandler(u"HomeKey", [&](const automation::Arguments&, const automation::NamedArguments&) {
    pointer_at_hand_over = h.Window().MousePointer();
    return automation::Variant();
  });
  h.ClickNext();                                      // "Просмотр"
  EXPECT_EQ(pointer_at_hand_over, forms::vbDefault);  // no hourglass for the hand-over
  dolmet::testing::Append(expected, dolmet::testing::GoToDocumentStartLines());
  dolmet::testing::Append(expected, dolmet::testing::ShowWordLines());
  dolmet::testing::Append(expected, dolmet::testing::ShowWordLines());
  EXPECT_EQ(h.word.log.Lines(), expected);
  EXPECT_TRUE(h.view.MessageBoxes().empty());
  EXPECT_EQ(modMain::frmMain, nullptr);
  EXPECT_TRUE(window.expired() || !window.lock()->IsLoaded());
  EXPECT_EQ(h.LoadedWindows(), 0);
  EXPECT_FALSE(forms::ProgramEnded() && forms::ExitStatus() != 0);
}

TEST(WholeRun, NothingChosenWritesTheEmptyTextOnEveryChoiceStep) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(3);
  for (int16_t s = 3; s <= 17; ++s) {
    h.word.log.Clear();
    h.ClickNext();
    EXPECT_EQ(h.word.log.Lines(), dolmet::testing::ReplaceLines(content::ChoiceStepPlaceholder(s).Text, u"")) << s;
  }
}

TEST(WholeRun, AnEmptyTitlePageWritesTenEmptyTextsInRowOrder) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(2);
  h.word.log.Clear();
  h.ClickNext();
  Lines expected;
  for (const auto& p : content::TitlePagePlaceholders())
    dolmet::testing::Append(expected, dolmet::testing::ReplaceLines(p.Text, u""));
  EXPECT_EQ(h.word.log.Lines(), expected);
  EXPECT_EQ(modMain::intStep, 3);
}

// Closing the main window at step `step`: first No, then Yes.
class CloseAtStep : public ::testing::TestWithParam<int> {};

TEST_P(CloseAtStep, NoKeepsEverythingAndYesDiscardsTheDocumentAndQuitsWord) {
  const int step = GetParam();
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(step);
  if (step >= 3) h.view.Select(h.Window().optIntroduction(1));
  const size_t calls = h.word.log.Entries().size();
  const std::u16string title = h.Window().lblStepName.Caption();
  const int16_t options = h.Window().optIntroduction.Count();

  h.view.AnswerMessageBox(forms::vbNo);
  h.view.RequestClose(h.Window());
  ASSERT_EQ(h.view.MessageBoxes().size(), 1u);
  EXPECT_EQ(h.view.MessageBoxes()[0].prompt, u"Вы действительно хотите выйти?");
  EXPECT_EQ(h.view.MessageBoxes()[0].title, u"Подтверждение выхода");
  EXPECT_EQ(h.view.MessageBoxes()[0].style, 4);
  EXPECT_TRUE(h.Window().IsLoaded());
  EXPECT_EQ(modMain::intStep, step);
  EXPECT_EQ(h.Window().lblStepName.Caption(), title);
  EXPECT_EQ(h.Window().optIntroduction.Count(), options);
  if (step >= 3) {
    EXPECT_TRUE(h.Window().optIntroduction(1).Value());
  }
  EXPECT_EQ(h.word.log.Entries().size(), calls);

  std::weak_ptr<dolmet::frmMain> window = modMain::frmMain;
  h.view.AnswerMessageBox(forms::vbYes);
  h.view.RequestClose(h.Window());
  EXPECT_EQ(h.view.MessageBoxes().size(), 2u);  // one question for this close
  const Lines all = h.word.log.Lines();
  const Lines tail(all.begin() + static_cast<std::ptrdiff_t>(calls), all.end());
  EXPECT_EQ(tail, dolmet::testing::DiscardAndQuitWordLines());
  EXPECT_EQ(modMain::frmMain, nullptr);
  EXPECT_TRUE(window.expired() || !window.lock()->IsLoaded());
  EXPECT_EQ(h.LoadedWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps1To17, CloseAtStep, ::testing::Range(1, 18));

TEST(LeavingEarly, WordGoneBeforeYesStillClosesTheWindowWithoutAMessage) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(5);
  h.word.application->SetErrorForAll(
      rt::RuntimeError(462, u"The remote server machine does not exist or is unavailable"));
  h.view.AnswerMessageBox(forms::vbYes);
  h.view.RequestClose(h.Window());
  EXPECT_EQ(h.view.MessageBoxes().size(), 1u);  // the question only
  EXPECT_EQ(modMain::frmMain, nullptr);
  EXPECT_EQ(h.LoadedWindows(), 0);
  EXPECT_FALSE(forms::ProgramEnded() && forms::ExitStatus() != 0);
  // Both statements were tried, each failing on its own.
  const Lines lines = h.word.log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Get objWord.ActiveDocument -> Error 462");
  EXPECT_EQ(lines.back(), "Call objWord.Quit() -> Error 462");
}

TEST(LeavingEarly, ClosingAtTheLastStepAsksNothingAndLeavesWordAlone) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(18);
  const size_t calls = h.word.log.Entries().size();
  h.view.RequestClose(h.Window());
  EXPECT_TRUE(h.view.MessageBoxes().empty());
  EXPECT_EQ(h.word.log.Entries().size(), calls);
  EXPECT_EQ(h.LoadedWindows(), 0);
}

TEST(RunTimeErrors, AnErrorInsideTheClickShowsTheStandardMessageAndEndsTheProgram) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(2);
  int16_t pointer = -1;
  h.word.find->SetHandler(u"Execute",
                          [&](const automation::Arguments&, const automation::NamedArguments&) -> automation::Variant {
                            pointer = h.Window().MousePointer();
                            throw rt::RuntimeError(5854, u"String parameter too long");
                          });
  h.ClickNext();
  ASSERT_EQ(h.view.MessageBoxes().size(), 1u);
  EXPECT_EQ(h.view.MessageBoxes()[0].prompt, u"Ошибка выполнения '5854':\n\nString parameter too long");
  EXPECT_EQ(h.view.MessageBoxes()[0].title, u"Dolmet");
  EXPECT_EQ(pointer, forms::vbHourglass);  // the error came while the answer was written
  EXPECT_TRUE(forms::ProgramEnded());
  EXPECT_EQ(forms::ExitStatus(), 1);
  EXPECT_EQ(h.LoadedWindows(), 0);
}

}  // namespace
