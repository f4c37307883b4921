// The texts of the pages that are not choice steps: the welcome page, the
// title-page form and the closing page.
#include "content/page_texts.h"

namespace content {

const std::u16string& WelcomeTitle() {
  static const std::u16string kText = u"Приветствуем";
  return kText;
}

const std::u16string& WelcomeDescription() {
  static const std::u16string kText =
      u"Только что вы запустили программу ... Программа предназначена для .... Состоит из следующих шагов, которые предстоит пройти ... и т.д. всё, что угодно. Отметим, что версия шаблона, полученная в результате работы программы, может не удовлетворять требованиям, предъявляемым к оформлению работ в вашем учебном заведении. Исправления придётся вносить вручную.";
  return kText;
}

const std::u16string& TitleDataTitle() {
  static const std::u16string kText = u"Сбор данных для заполнения титульного листа";
  return kText;
}

const std::u16string& TitleDataDescription() {
  static const std::u16string kText =
      u"На данном этапе вам необходимо указать название вуза, выпускающей кафедры, предполагаемую тему дипломного проекта, фамилии и инициалы всех, кто причастен к работе над дипломным проектом, а также город, в котором будет происходить защита и текущий год. В случае отсутствия каких-либо данных просто оставьте необходимое поле пустым. Все необходимые дополнения вы легко сможет внести в уже готовый шаблон самостоятельно.";
  return kText;
}

const std::array<std::u16string, kTitlePageRows>& TitleDataLabels() {
  static const std::array<std::u16string, kTitlePageRows> labels = {
      u"Полное наименование вуза без сокращений",
      u"Название кафедры (напр.: кафедра философии)",
      u"Тема дипломного проекта",
      u"Заведующий кафедрой (напр.: Д.Д. Бурмасов)",
      u"Руководитель проекта (напр.: Г.Г. Жевлаков)",
      u"Консультант (напр.: Т.Т. Корбусов)",
      u"Рецензент (напр.: Л.Л. Фарутин)",
      u"Дипломник, то есть Вы (напр.: Е.А. Мозглин)",
      u"Город, где пройдёт защита (напр.: Москва)",
      u"Год планируемой защиты (напр.: 2009)",
  };
  return labels;
}

const std::u16string& FinalTitle() {
  static const std::u16string kText = u"Завершение работы программы";
  return kText;
}

const std::u16string& FinalDescription() {
  static const std::u16string kText =
      u"Шаблон готов! Всё, что Вам осталось сделать, это просмотреть его с помощью Microsoft Word и сохранить в желаемое место. После нажатия кнопки <Просмотр> Будет запущен Word, в коттором Вы увидите готовый к использованию шаблон, а работа прогаммы будет завершена. Спасибо, приходите ещё!";
  return kText;
}

const std::u16string& FinalButtonCaption() {
  static const std::u16string kText = u"Просмотр";
  return kText;
}

}  // namespace content
