#include "bench/replacements.h"

#include <cstdio>

#include "content/placeholders.h"
#include "platform/runtime/utf16.h"

namespace bench {
namespace {

std::vector<Replacement> MakeReplacements() {
  const std::u16string typed[] = {u"Московский государственный университет",
                                  u"кафедра информатики",
                                  u"Разработка системы учёта",
                                  u"А.А. Иванов",
                                  u"Б.Б. Петров",
                                  u"В.В. Сидоров",
                                  u"Г.Г. Кузнецов",
                                  u"Д.Д. Смирнов",
                                  u"Москва",
                                  u"2027"};
  std::vector<Replacement> list;
  size_t row = 0;
  for (const auto& placeholder : content::TitlePagePlaceholders()) list.push_back({placeholder.Text, typed[row++]});
  for (short step = 3; step <= 17; ++step) {
    const auto& placeholder = content::ChoiceStepPlaceholder(step);
    list.push_back({placeholder.Text, placeholder.Form == content::ReplacementForm::kHeading
                                          ? u"Глава номер " + rt::DecimalString(step)
                                          : u"Выбранная фраза шага " + rt::DecimalString(step) + u" ...\r"});
  }
  return list;
}

std::string JsonString(const std::u16string& text) {
  std::string json = "\"";
  for (const char c : rt::ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace

const std::vector<Replacement>& WizardReplacements() {
  static const std::vector<Replacement> list = MakeReplacements();
  return list;
}

std::string WizardReplacementsJson() {
  std::string json = "[";
  for (const Replacement& r : WizardReplacements()) {
    if (json.size() > 1) json += ",\n ";
    json += "{\"placeholder\": " + JsonString(r.placeholder) + ", \"text\": " + JsonString(r.text) + "}";
  }
  return json + "]\n";
}

}  // namespace bench
