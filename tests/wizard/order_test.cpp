// What a Click of Next does, in its order: the hourglass over the writing of
// the answer only, then the previous page's elements unloaded, the title before
// the description, and the new elements loaded with the default pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/page_texts.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "platform/runtime/utf16.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::Lines;
using dolmet::testing::WizardHarness;

Lines Elements(const std::string& what, const std::string& kind, int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(what + " " + kind + "(" + std::to_string(i) + ")");
  return lines;
}

Lines Header(const std::u16string& title, const std::u16string& description) {
  return {"lblStepName = " + rt::ToUtf8(title), "lblStepDescription = " + rt::ToUtf8(description)};
}

Lines ChoiceHeader(int16_t step) {
  const content::StepContent& record = content::StepContentOf(step);
  return Header(record.StepName, record.StepDescription);
}

int Options(int16_t step) { return static_cast<int>(content::StepContentOf(step).Phrases.size()); }

// Nothing typed or chosen: every answer is the empty text.
Lines UnderHourglass(const Lines& word) {
  Lines lines = {"pointer 11"};
  dolmet::testing::Append(lines, word);
  lines.push_back("pointer 0");
  return lines;
}

// Leaving a choice step: its answer under the hourglass, then its options go.
Lines LeaveChoiceStep(int16_t step) {
  Lines lines = UnderHourglass(dolmet::testing::ReplaceLines(content::ChoiceStepPlaceholder(step).Text, u""));
  dolmet::testing::Append(lines, Elements("unload", "OptionButton", Options(step)));
  return lines;
}

// Building a choice step: its header, then its options.
Lines ShowChoiceStep(int16_t step) {
  Lines lines = ChoiceHeader(step);
  dolmet::testing::Append(lines, Elements("load", "OptionButton", Options(step)));
  return lines;
}

struct Click {
  int16_t from;
  Lines (*expected)();
};

const Click kClicks[] = {
    {1,
     [] {
       Lines lines = Header(content::TitleDataTitle(), content::TitleDataDescription());
       for (int i = 1; i <= 10; ++i) {
         lines.push_back("load Label(" + std::to_string(i) + ")");
         lines.push_back("load TextBox(" + std::to_string(i) + ")");
       }
       return lines;
     }},
    {2,
     [] {
       Lines word;
       for (const content::Placeholder& row : content::TitlePagePlaceholders())
         dolmet::testing::Append(word, dolmet::testing::ReplaceLines(row.Text, u""));
       Lines lines = UnderHourglass(word);
       for (int i = 1; i <= 10; ++i) {
         lines.push_back("unload Label(" + std::to_string(i) + ")");
         lines.push_back("unload TextBox(" + std::to_string(i) + ")");
       }
       dolmet::testing::Append(lines, ShowChoiceStep(3));
       return lines;
     }},
    {13,
     [] {
       Lines lines = LeaveChoiceStep(13);
       dolmet::testing::Append(lines, ShowChoiceStep(14));
       return lines;
     }},
    {17,
     [] {
       Lines lines = LeaveChoiceStep(17);
       dolmet::testing::Append(lines, Header(content::FinalTitle(), content::FinalDescription()));
       return lines;
     }},
};

void PrintTo(const Click& click, std::ostream* out) { *out << "from step " << click.from; }

class NextInOrder : public ::testing::TestWithParam<Click> {};

TEST_P(NextInOrder, HourglassOverTheAnswerThenThePageTitleFirst) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(GetParam().from);
  h.view.ClearDiary();
  h.ClickNext();
  const Lines expected = GetParam().expected();
  const Lines& seen = h.view.Diary();
  EXPECT_EQ(seen, expected);
  for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i)
    if (seen[i] != expected[i]) {
      ADD_FAILURE() << "first difference at line " << i << ":\n  seen     " << seen[i] << "\n  expected "
                    << expected[i];
      break;
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, NextInOrder, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return "From" + std::to_string(info.param.from); });

TEST(NextInOrder, TheHandOverShowsWordAndUnloadsTheWindowWithoutAPointer) {
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  h.AdvanceTo(18);
  h.view.ClearDiary();
  h.ClickNext();
  Lines expected = dolmet::testing::GoToDocumentStartLines();
  dolmet::testing::Append(expected, dolmet::testing::ShowWordLines());
  dolmet::testing::Append(expected, dolmet::testing::ShowWordLines());
  expected.push_back("unload frmMain");
  EXPECT_EQ(h.view.Diary(), expected);
}

}  // namespace
