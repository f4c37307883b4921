// The ten title-page placeholders; those of the choice steps are in their records.
#include "content/placeholders.h"

namespace content {

const std::array<Placeholder, kTitlePageRows>& TitlePagePlaceholders() {
  static const std::array<Placeholder, kTitlePageRows> rows = {{
      {u"Наименование вуза", ReplacementForm::Typed},
      {u"Подразделение вуза", ReplacementForm::Typed},
      {u"тема проекта", ReplacementForm::Typed},
      {u"И.О. Фамилия зк", ReplacementForm::Typed},
      {u"И.О. Фамилия ру", ReplacementForm::Typed},
      {u"И.О. Фамилия ко", ReplacementForm::Typed},
      {u"И.О. Фамилия ре", ReplacementForm::Typed},
      {u"И.О. Фамилия ди", ReplacementForm::Typed},
      {u"Город", ReplacementForm::Typed},
      {u"год", ReplacementForm::Typed},
  }};
  return rows;
}

const Placeholder& ChoiceStepPlaceholder(rt::Integer step) { return StepContentOf(step).Placeholder; }

}  // namespace content
