#include "bench/whole_run.h"

#include "content/placeholders.h"
#include "document/late_binding.h"
#include "document/replace_placeholder.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/document.h"
#include "platform/word/server/register.h"

namespace bench {
namespace {

using automation::Variant;
using modMain::Member;

}  // namespace

void RegisterEngine() { word::server::RegisterWordApplication(); }

automation::ObjectPtr OpenDocument(const std::filesystem::path& file) {
  auto word = automation::CreateObject(u"Word.Application");
  Member(word, u"Documents")->Call(u"Open", {Variant::String(rt::FromUtf8(file.string()))}, {});
  return word;
}

automation::ObjectPtr StartWorkingDocument(const std::filesystem::path& template_file) {
  auto word = automation::CreateObject(u"Word.Application");
  word->Let(u"DisplayAlerts", Variant::Long(0));
  Member(word, u"Documents")->Call(u"Open", {Variant::String(rt::FromUtf8(template_file.string()))}, {});
  Member(word, u"Selection")->Call(u"WholeStory", {}, {});
  Member(word, u"Selection")->Call(u"Copy", {}, {});
  Member(word, u"ActiveDocument")->Call(u"Close", {}, {});
  Member(word, u"Documents")->Call(u"Add", {}, {{u"DocumentType", Variant::Long(0)}});
  Member(word, u"Selection")->Call(u"PasteAndFormat", {Variant::Long(0)}, {});
  Member(word, u"Selection")->Call(u"HomeKey", {}, {{u"Unit", Variant::Long(6)}});
  return word;
}

void ReplaceAllPlaceholders(const automation::ObjectPtr& word) {
  // The program's own procedure, on this instance.
  modMain::objWord = word;
  const std::u16string typed[] = {u"Московский государственный университет", u"кафедра информатики",
                                  u"Разработка системы учёта", u"А.А. Иванов", u"Б.Б. Петров",
                                  u"В.В. Сидоров", u"Г.Г. Кузнецов", u"Д.Д. Смирнов", u"Москва", u"2027"};
  size_t row = 0;
  for (const auto& placeholder : content::TitlePagePlaceholders()) modMain::ReplacePlaceholder(placeholder.Text, typed[row++]);
  for (short step = 3; step <= 17; ++step) {
    const auto& placeholder = content::ChoiceStepPlaceholder(step);
    const std::u16string text = placeholder.Form == content::ReplacementForm::Heading
                                    ? u"Глава номер " + rt::DecimalString(step)
                                    : u"Выбранная фраза шага " + rt::DecimalString(step) + u" ...\r";
    modMain::ReplacePlaceholder(placeholder.Text, text);
  }
  modMain::objWord.reset();
}

std::string SaveToMemory(const automation::ObjectPtr& word) {
  auto document = std::dynamic_pointer_cast<word::server::Document>(Member(word, u"ActiveDocument"));
  return document->CurrentPackage().WriteBytes();
}

void Quit(const automation::ObjectPtr& word) { word->Call(u"Quit", {}, {}); }

std::string PackageRoundTrip(const std::filesystem::path& file) {
  using word::package::Package;
  Package package = Package::ReadFile(file, {}, Package::MainPartCheck::kLeftToCaller);
  const std::string main = package.MainDocumentPartName();
  const pugi::xml_document document = word::package::ParseXml(package.Get(main), main);
  package.Set(main, word::package::SerializeXml(document));
  return package.WriteBytes();
}

}  // namespace bench
