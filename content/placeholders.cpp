// The ten title-page placeholders; those of the choice steps are in their records.
#include "content/placeholders.h"

namespace content {

const std::array<Placeholder, kTitlePageRows>& TitlePagePlaceholders() {
  static const std::array<Placeholder, kTitlePageRows> rows = {{
      {u"Наименование вуза", ReplacementForm::kTyped},
      {u"Подразделение вуза", ReplacementForm::kTyped},
      {u"тема проекта", ReplacementForm::kTyped},
      {u"И.О. Фамилия зк", ReplacementForm::kTyped},
      {u"И.О. Фамилия ру", ReplacementForm::kTyped},
      {u"И.О. Фамилия ко", ReplacementForm::kTyped},
      {u"И.О. Фамилия ре", ReplacementForm::kTyped},
      {u"И.О. Фамилия ди", ReplacementForm::kTyped},
      {u"Город", ReplacementForm::kTyped},
      {u"год", ReplacementForm::kTyped},
  }};
  return rows;
}

const Placeholder& ChoiceStepPlaceholder(rt::Integer step) { return StepContentOf(step).Placeholder; }

}  // namespace content
