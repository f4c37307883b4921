#include "platform/forms/error_texts.h"

#include "platform/runtime/runtime_error.h"

#include <string_view>

#include "platform/runtime/utf16.h"

namespace forms {

namespace {

struct Text {
  std::u16string_view english;
  std::u16string_view russian;
};

// The descriptions raised by platform/runtime, platform/automation and this
// toolkit, matched by their words so that another component's error with the
// same number keeps its own.
constexpr Text kTexts[] = {
    {u"Invalid procedure call or argument", u"Недопустимый вызов процедуры или недопустимый аргумент"},
    {u"Overflow", u"Переполнение"},
    {u"Out of memory", u"Недостаточно памяти"},
    {u"Subscript out of range", u"Индекс за пределами допустимого диапазона"},
    {u"Division by zero", u"Деление на ноль"},
    {u"Type mismatch", u"Несоответствие типов"},
    {u"Out of stack space", u"Недостаточно места в стеке"},
    {u"Internal error", u"Внутренняя ошибка"},
    {u"Object variable or With block variable not set", u"Объектная переменная или переменная блока With не задана"},
    {u"Invalid control array index", u"Недопустимый индекс массива элементов управления"},
    {u"Object already loaded", u"Объект уже загружен"},
    {u"Can't load or unload this object", u"Невозможно загрузить или выгрузить этот объект"},
    {u"Can't unload controls created at design time",
     u"Невозможно выгрузить элементы управления, созданные при разработке"},
    {u"Object was unloaded", u"Объект был выгружен"},
    {u"Unable to unload within this context", u"Невозможно выгрузить в этом контексте"},
    {u"Invalid property value", u"Недопустимое значение свойства"},
    {u"Form already displayed; can't show modally", u"Форма уже показана; показать её модально невозможно"},
    {u"Object required", u"Требуется объект"},
    {u"ActiveX component can't create object", u"Компонент ActiveX не может создать объект"},
    {u"Object doesn't support this property or method", u"Объект не поддерживает это свойство или метод"},
    {u"Named argument not found", u"Именованный аргумент не найден"},
    {u"Argument not optional", u"Обязательный аргумент не указан"},
    {u"Wrong number of arguments or invalid property assignment",
     u"Неверное число аргументов или недопустимое присваивание свойству"},
    {u"Automation error", u"Ошибка автоматизации"},
    {u"The remote server machine does not exist or is unavailable", u"Удалённый сервер не существует или недоступен"},
};

// "Control array element 'N' doesn't exist" names the index it looked for.
constexpr std::u16string_view kMissingElementHead = u"Control array element '";
constexpr std::u16string_view kMissingElementTail = u"' doesn't exist";

}  // namespace

std::u16string DescriptionForTheUser(const rt::RuntimeError& error) {
  if (!error.ForTheUser().empty()) return error.ForTheUser();
  const std::u16string& description = error.Description();
  for (const Text& text : kTexts)
    if (description == text.english) return std::u16string(text.russian);
  if (description.starts_with(kMissingElementHead) && description.ends_with(kMissingElementTail) &&
      description.size() > kMissingElementHead.size() + kMissingElementTail.size()) {
    const std::u16string_view index(description.data() + kMissingElementHead.size(),
                                    description.size() - kMissingElementHead.size() - kMissingElementTail.size());
    return u"Элемент массива элементов управления '" + std::u16string(index) + u"' не существует";
  }
  std::u16string russian = rt::ReasonIn(description);
  return russian.empty() ? description : russian;
}

}  // namespace forms
