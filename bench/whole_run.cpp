#include "bench/whole_run.h"

#include "bench/replacements.h"
#include "document/late_binding.h"
#include "document/replace_placeholder.h"
#include "document/word_instance.h"
#include "platform/clipboard/clipboard.h"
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
  // As the program's entry point runs its start-up: within a clipboard of its own, which
  // ends, and lets the copy go, before the wizard's answers and the save.
  const clipboard::PrivateClipboard start_up(nullptr);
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
  for (const Replacement& r : WizardReplacements()) modMain::ReplacePlaceholder(r.placeholder, r.text);
  modMain::objWord.reset();
}

void SaveAs2(const automation::ObjectPtr& word, const std::filesystem::path& file) {
  Member(word, u"ActiveDocument")->Call(u"SaveAs2", {Variant::String(rt::FromUtf8(file.string()))}, {});
}

std::string SaveToMemory(const automation::ObjectPtr& word) {
  auto document = std::dynamic_pointer_cast<word::server::Document>(Member(word, u"ActiveDocument"));
  // As SaveAs2 does: the stream goes before the XML is written.
  document->story().ForgetStream();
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
