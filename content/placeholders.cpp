// The 25 words the template holds where an answer goes, and the form of the text
// that replaces each.
#include "content/placeholders.h"

#include <stdexcept>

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

const Placeholder& ChoiceStepPlaceholder(rt::Integer step) {
  static const std::array<Placeholder, kLastChoiceStep - kFirstChoiceStep + 1> steps = {{
      {u"Шаблоны_общего_описания", ReplacementForm::Phrase},  // step 3
      {u"Шаблоны_указания_актуальности", ReplacementForm::Phrase},  // step 4
      {u"Шаблоны_описания_объекта_исследования", ReplacementForm::Phrase},  // step 5
      {u"Шаблоны_описания_основных_источников_информации", ReplacementForm::Phrase},  // step 6
      {u"Шаблоны_описания_предмета_исследования", ReplacementForm::Phrase},  // step 7
      {u"Шаблоны_описания_гипотезы_исследования", ReplacementForm::Phrase},  // step 8
      {u"Шаблоны_указания_практической_значимости", ReplacementForm::Phrase},  // step 9
      {u"Шаблоны_указания_цели_работы", ReplacementForm::Phrase},  // step 10
      {u"Шаблоны_указания_методов_исследования", ReplacementForm::Phrase},  // step 11
      {u"Шаблоны_описания_новизны_результатов", ReplacementForm::Phrase},  // step 12
      {u"Шаблоны_постановки_задачи", ReplacementForm::Phrase},  // step 13
      {u"ЛИТЕРАТУРНЫЙ ОБЗОР", ReplacementForm::Heading},  // step 14
      {u"ТЕХНОЛОГИЧЕСКАЯ ЧАСТЬ", ReplacementForm::Heading},  // step 15
      {u"ЭКОНОМИЧЕСКАЯ ЧАСТЬ", ReplacementForm::Heading},  // step 16
      {u"Шаблоны_заключения", ReplacementForm::Phrase},  // step 17
  }};
  if (step < kFirstChoiceStep || step > kLastChoiceStep) throw std::out_of_range("no choice step with this number");
  return steps[static_cast<size_t>(step - kFirstChoiceStep)];
}

}  // namespace content
