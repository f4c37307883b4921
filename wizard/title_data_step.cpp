#include "wizard/title_data_step.h"

#include "main_window/main_window.h"
#include "content/page_texts.h"
#include "content/placeholders.h"
#include "document/replace_placeholder.h"
#include "wizard/next_step.h"
#include "wizard/step_header.h"

namespace modMain {

namespace {
constexpr rt::Integer kRows = static_cast<rt::Integer>(content::kTitlePageRows);
}

void ShowTitleDataStep() {
  intStep = content::kTitleDataStep;
  const auto& labels = content::TitleDataLabels();
  SetStepHeader(content::TitleDataTitle(), content::TitleDataDescription());
  for (rt::Integer i = 1; i <= kRows; i = rt::AddInt(i, 1)) {
    const float row = static_cast<float>(rt::SubInt(i, 1));
    // Heights are read from the controls each time; the rows start 100 twips
    // below the description, whatever its height.
    frmMain->lblKey.Load(i);
    forms::Label& key = frmMain->lblKey(i);
    key.SetLeft(intLeftMargin);
    key.SetTop((frmMain->lblKey(0).Height() + 100) * row +
               (intContentTop + frmMain->lblStepDescription.Height() + 100));
    key.SetWidth(static_cast<float>(intContentWidth / 2.0 - 100));
    key.SetCaption(labels[static_cast<size_t>(i - 1)]);
    key.SetVisible(true);

    frmMain->txtValue.Load(i);
    forms::TextBox& value = frmMain->txtValue(i);
    value.SetLeft(static_cast<float>(intContentWidth / 2.0 + intLeftMargin + 100));
    value.SetTop((frmMain->txtValue(0).Height() + 100) * row +
                 (intContentTop + frmMain->lblStepDescription.Height() + 100));
    value.SetWidth(static_cast<float>(intContentWidth / 2.0 - 100));
    value.SetText(u"");
    value.SetVisible(true);
  }
  // The student types at once, into the first row, instead of into the
  // button that was just pressed.
  frmMain->txtValue(1).SetFocus();
}

void CollectTitleData() {
  const auto& placeholders = content::TitlePagePlaceholders();
  for (rt::Integer i = 1; i <= kRows; i = rt::AddInt(i, 1)) {
    const std::u16string text = frmMain->txtValue(i).Text();
    ReplacePlaceholder(placeholders[static_cast<size_t>(i - 1)].Text, text);
  }
}

}  // namespace modMain
