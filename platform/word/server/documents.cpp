#include "platform/word/server/internal/documents.h"

#include <chrono>
#include <system_error>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/libreoffice_converter.h"
#include "platform/word/convert/other_formats.h"
#include "platform/word/package/document_properties.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/blank_document.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/server/show_document.h"

namespace word::server {

using automation::BoundArguments;
using automation::Optional;
using automation::Required;
using automation::ValueType;
using automation::Variant;

namespace {

// The reason a file could not be opened, without the path (the message names it once already).
std::u16string ReasonOf(const package::PackageError& error) {
  std::string reason = package::ReasonText(error.reason());
  if (!error.part().empty()) reason += " (часть «" + error.part() + "»)";
  return rt::FromUtf8(reason);
}

bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
  }
  return true;
}

// Every XML part must be sound, not only the main one: a broken style sheet or
// footer would otherwise travel into the working document, and a .docx with a
// malformed part is one Word and LibreOffice refuse. The main part is read by
// the story, which says why it cannot be read; [Content_Types].xml and the .rels
// parts were parsed by the reading already, with the same checks.
void CheckXmlParts(const package::Package& package) {
  const std::string main = package.MainDocumentPartName();
  for (const std::string& name : package.Names()) {
    if (name == main || name == package::kContentTypesPartName || name.ends_with(".rels")) continue;
    const std::string type = package.ContentType(name);
    if (EndsWith(name, ".xml") || EndsWith(type, "+xml") || EndsWith(type, "/xml")) {
      package::CheckXmlSafe(package.Get(name), name);
    }
  }
}

// The package's parts checked as a file's are; a malformed main part stays the reason given,
// as reading would have refused it before the other parts were looked at.
void CheckParts(const package::Package& package) {
  try {
    CheckXmlParts(package);
  } catch (const package::PackageError&) {
    const std::string main = package.MainDocumentPartName();
    package::CheckXmlSafe(package.Get(main), main);
    throw;
  }
}

// A file in another word-processing format is turned into a .docx by LibreOffice, when it is
// installed; without it, or when it fails, the file cannot be opened, and the reason says
// what kind of file it is. Anything else keeps the reason reading gave.
package::Package ReadConverted(const std::u16string& file_name, const package::PackageError& refusal) {
  const std::filesystem::path path = rt::PathOfFileName(file_name);
  const std::string bytes = package::ReadWholeFileReadOnly(path, package::Limits{}.max_file_size);
  const convert::OtherFormat format = convert::RecogniseOtherFormat(bytes);
  if (format == convert::OtherFormat::kNone) throw refusal;
  const convert::Conversion conversion = convert::ConvertToDocx(bytes, format);
  if (conversion.status != convert::Conversion::Status::kDone) {
    throw errors::CannotOpenFile(
        file_name, rt::FromUtf8("файл — " + convert::DescriptionOf(format) + "; " + convert::ReasonOf(conversion) +
                                "; сохраните его в формате .docx"));
  }
  package::Package package =
      package::Package::ReadBytes(conversion.docx, {}, path, package::Package::MainPartCheck::kLeftToCaller);
  CheckParts(package);
  return package;
}

// The reasons reading gives for a file in another format: a compound file, no zip at all, a
// zip that is no WordprocessingML package, or (OpenDocument's zip looked at as a .docx) damage.
bool MayBeOtherFormat(package::ErrorReason reason) {
  return reason == package::ErrorReason::kLegacyWordDocument || reason == package::ErrorReason::kNotZip ||
         reason == package::ErrorReason::kNotWordDocument || reason == package::ErrorReason::kDamaged;
}

// A file is read, and its parts checked, before anything is made of it. The main part is
// parsed once, by the document's story, which refuses it in the package's own terms; the
// reading leaves it alone.
package::Package ReadDocumentFile(const std::u16string& file_name) {
  try {
    try {
      package::Package package =
          package::Package::ReadFile(rt::PathOfFileName(file_name), {}, package::Package::MainPartCheck::kLeftToCaller);
      CheckParts(package);
      return package;
    } catch (const package::PackageError& error) {
      if (!MayBeOtherFormat(error.reason())) throw;
      return ReadConverted(file_name, error);
    }
  } catch (const package::PackageError& error) {
    if (error.reason() == package::ErrorReason::kNotFound) throw errors::FileNotFound(file_name, ReasonOf(error));
    throw errors::CannotOpenFile(file_name, ReasonOf(error));
  }
}

// A package whose main story cannot be read is a file Word cannot open.
std::shared_ptr<Document> CreateDocument(const std::shared_ptr<Engine>& engine, package::Package package,
                                         std::u16string name, std::filesystem::path file,
                                         const std::u16string& shown_path) {
  try {
    return Document::Create(engine, std::move(package), std::move(name), std::move(file));
  } catch (const package::PackageError& error) {
    throw errors::CannotOpenFile(shown_path, ReasonOf(error));
  }
}

}  // namespace

void Documents::Show(const std::shared_ptr<Document>& document) {
  engine_->Add(document);
  // A visible Word opens a window for every document it opens or creates.
  if (engine_->visible) ShowDocument(document);
}

Documents::Documents(std::shared_ptr<Engine> engine)
    : DispatchObject(u"Documents", engine->liveness), engine_(std::move(engine)) {
  DefineGetter(u"Count", [this] { return Variant::Long(static_cast<int32_t>(engine_->documents.size())); });
  DefineMethod(u"Item", {Required(u"Index")},
               [this](const BoundArguments& args) { return Variant::Object(Item(args[u"Index"])); });
  // Documents(1) is Documents.Item(1), as for every collection of Word's.
  DefineDefaultMember(u"Item");
  // Open's other parameters (read-only, passwords, conversions, encodings...) are
  // accepted so that a client may pass them, and change nothing: the engine
  // never writes an opened file, and converts other formats without asking.
  DefineMethod(u"Open",
               {Required(u"FileName", ValueType::kString), Optional(u"ConfirmConversions"), Optional(u"ReadOnly"),
                Optional(u"AddToRecentFiles"), Optional(u"PasswordDocument"), Optional(u"PasswordTemplate"),
                Optional(u"Revert"), Optional(u"WritePasswordDocument"), Optional(u"WritePasswordTemplate"),
                Optional(u"Format"), Optional(u"Encoding"), Optional(u"Visible"), Optional(u"OpenAndRepair"),
                Optional(u"DocumentDirection"), Optional(u"NoEncodingDialog"), Optional(u"XMLTransform")},
               [this](const BoundArguments& args) { return Variant::Object(Open(args[u"FileName"].AsString())); });
  DefineMethod(
      u"Add",
      {Optional(u"Template", ValueType::kString), Optional(u"NewTemplate", ValueType::kBoolean),
       Optional(u"DocumentType", ValueType::kLong, Variant::Long(kNewBlankDocument)),
       Optional(u"Visible", ValueType::kBoolean)},
      [this](const BoundArguments& args) {
        const int32_t type = args[u"DocumentType"].AsLong();
        if (type < kNewBlankDocument || type > kNewXmlDocument) throw errors::ValueOutOfRange();
        if (type != kNewBlankDocument) throw errors::NotSupported(u"a new document of a type other than blank");
        if (args.Passed(u"NewTemplate") && args[u"NewTemplate"].AsBoolean())
          throw errors::NotSupported(u"a new template");
        return Variant::Object(Add(args.Passed(u"Template") ? args[u"Template"].AsString() : std::u16string()));
      });
}

std::shared_ptr<Document> Documents::Open(const std::u16string& file_name) {
  const std::filesystem::path path = rt::PathOfFileName(file_name);
  package::Package package = ReadDocumentFile(file_name);
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  std::shared_ptr<Document> document =
      CreateDocument(engine_, std::move(package), rt::FileNameOfPath(full.filename()), full, file_name);
  Show(document);
  return document;
}

std::shared_ptr<Document> Documents::Add(const std::u16string& template_name) {
  package::Package package;
  if (template_name.empty()) {
    package = BlankDocument();
    // Created now, as Word dates every document it creates.
    package::AddDocumentProperties(package, std::chrono::system_clock::now());
  } else {
    // A document based on a template starts as a copy of the template's content.
    package = ReadDocumentFile(template_name);
  }
  std::shared_ptr<Document> document =
      CreateDocument(engine_, std::move(package), engine_->NextNewDocumentName(), {}, template_name);
  Show(document);
  return document;
}

std::shared_ptr<Document> Documents::Item(const Variant& index) const {
  if (index.GetType() == Variant::Type::kString) {
    const std::u16string name = index.AsString();
    for (const std::shared_ptr<Document>& document : engine_->documents) {
      if (document->Name() == name || document->FullName() == name) return document;
    }
    throw errors::BadCollectionIndex();
  }
  const int32_t number = index.AsLong();
  if (number < 1 || static_cast<size_t>(number) > engine_->documents.size()) throw errors::BadCollectionIndex();
  return engine_->documents[static_cast<size_t>(number) - 1];
}

}  // namespace word::server
