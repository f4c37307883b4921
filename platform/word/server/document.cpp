#include "platform/word/server/document.h"

#include <algorithm>
#include <chrono>

#include "platform/clipboard/clipboard.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/document_properties.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/internal/range.h"
#include "platform/word/server/internal/rich_copy.h"
#include "platform/word/server/internal/save_options.h"
#include "platform/word/server/internal/selection.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/wml/xml.h"

namespace word::server {

using automation::BoundArguments;
using automation::Optional;
using automation::ValueType;
using automation::Variant;

namespace {

// A name that cannot be a file's: empty, a folder (ending in a separator, "." or ".."), or
// holding NUL, which the file system would take as the end of a shorter name. Checked before
// an extension is added, which would make any of them look like a name.
bool IsFileName(std::u16string_view name) {
  if (name.empty() || name.find(u'\0') != std::u16string_view::npos) return false;
  if (name.back() == u'/') return false;
  const size_t slash = name.rfind(u'/');
  const std::u16string_view last = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
  return last != u"." && last != u"..";
}

// Word appends the format's extension to a name that has none.
std::filesystem::path WithDocxExtension(std::filesystem::path path) {
  if (!path.has_extension()) path += ".docx";
  return path;
}

// The reason as a sentence of its own: "На диске недостаточно места."
std::u16string ReasonSentence(package::ErrorReason reason) {
  std::u16string text = rt::FromUtf8(package::ReasonText(reason));
  if (!text.empty() && text[0] >= u'а' && text[0] <= u'я') text[0] = static_cast<char16_t>(text[0] - u'а' + u'А');
  return text + u".";
}

void CheckFileFormat(const Variant& format) {
  const int32_t value = format.AsLong();
  if (value == kFormatXmlDocument || value == kFormatDocumentDefault) return;
  // WdSaveFormat runs from 0 (.doc) to 24 (strict Open XML); the other formats need converters.
  if (value >= 0 && value <= 24) throw errors::NotSupported(u"saving in a format other than .docx");
  throw errors::ValueOutOfRange();
}

}  // namespace

std::shared_ptr<Document> Document::Create(const std::shared_ptr<Engine>& engine, package::Package package,
                                           std::u16string name, std::filesystem::path file) {
  return std::make_shared<Document>(engine, std::move(package), std::move(name), std::move(file));
}

Document::Document(const std::shared_ptr<Engine>& engine, package::Package package, std::u16string name,
                   std::filesystem::path file)
    : DispatchObject(u"Document", engine->liveness),
      engine_(engine),
      find_(engine->find),
      package_(std::move(package)),
      name_(std::move(name)),
      file_(std::move(file)) {
  main_part_ = package_.MainDocumentPartName();
  try {
    story_ = std::make_unique<story::Story>(story::Story::FromXml(package_.Get(main_part_)));
  } catch (const wml::XmlError&) {
    // Say why in the package layer's terms: unsafe or malformed XML, else XML
    // that is no WordprocessingML document.
    package::CheckXmlSafe(package_.Get(main_part_), main_part_);
    throw package::PackageError(package::ErrorReason::kNotWordDocument, {}, main_part_);
  }
  // From here on the story is the main part: its bytes are written anew from it, so the
  // text read is not kept beside it (on a long document, as large again as the file). Its
  // entry as read is, while the story is unchanged: a whole-story copy is then that entry.
  main_as_read_ = package_.Deflated(main_part_);
  package_.Set(main_part_, {});

  DefineGetter(u"Name", [this] {
    RequireOpen();
    return Variant::String(name_);
  });
  DefineGetter(u"FullName", [this] {
    RequireOpen();
    return Variant::String(FullName());
  });
  DefineGetter(u"Path", [this] {
    RequireOpen();
    return Variant::String(file_.empty() ? std::u16string() : rt::FileNameOfPath(file_.parent_path()));
  });
  DefineGetter(u"Saved", [this] {
    RequireOpen();
    return Variant::Boolean(saved_);
  });
  DefineSetter(u"Saved", ValueType::kBoolean, [this](const Variant& value) {
    RequireOpen();
    saved_ = value.AsBoolean();
  });
  DefineMethod(u"Close",
               {Optional(u"SaveChanges", ValueType::kLong), Optional(u"OriginalFormat"), Optional(u"RouteDocument")},
               [this](const BoundArguments& args) {
                 RequireOpen();
                 int32_t save = kDoNotSaveChanges;
                 if (args.Passed(u"SaveChanges")) {
                   save = args[u"SaveChanges"].AsLong();
                   CheckSaveOption(save);
                 }
                 Close(save);
                 return Variant();
               });
  // The whole main story, final paragraph mark included.
  DefineGetter(u"Content", [this] {
    RequireOpen();
    return Variant::Object(std::make_shared<Range>(shared_from_this(), story_->WholeStory()));
  });
  DefineMethod(u"Activate", {}, [this](const BoundArguments&) {
    RequireOpen();
    if (const std::shared_ptr<Engine> engine = engine_.lock()) engine->active = shared_from_this();
    return Variant();
  });
  // SaveAs2 and the older SaveAs take the same leading parameters; only the
  // file name and format matter to a .docx writer.
  std::vector<automation::Parameter> save_as_parameters = {Optional(u"FileName", ValueType::kString),
                                                           Optional(u"FileFormat", ValueType::kLong),
                                                           Optional(u"LockComments"),
                                                           Optional(u"Password"),
                                                           Optional(u"AddToRecentFiles"),
                                                           Optional(u"WritePassword"),
                                                           Optional(u"ReadOnlyRecommended"),
                                                           Optional(u"EmbedTrueTypeFonts"),
                                                           Optional(u"SaveNativePictureFormat"),
                                                           Optional(u"SaveFormsData"),
                                                           Optional(u"SaveAsAOCELetter"),
                                                           Optional(u"Encoding"),
                                                           Optional(u"InsertLineBreaks"),
                                                           Optional(u"AllowSubstitutions"),
                                                           Optional(u"LineEnding"),
                                                           Optional(u"AddBiDiMarks"),
                                                           Optional(u"CompatibilityMode")};
  auto save_as = [this](const BoundArguments& args) {
    RequireOpen();
    if (args.Passed(u"FileFormat")) CheckFileFormat(args[u"FileFormat"]);
    std::u16string name;
    if (args.Passed(u"FileName")) {
      name = args[u"FileName"].AsString();
    } else if (!file_.empty()) {
      name = rt::FileNameOfPath(file_);
    } else {
      name = name_;
    }
    if (!IsFileName(name)) throw errors::InvalidFileName(name);
    SaveAs(WithDocxExtension(rt::PathOfFileName(name)));
    return Variant();
  };
  DefineMethod(u"SaveAs2", save_as_parameters, save_as);
  DefineMethod(u"SaveAs", save_as_parameters, save_as);
}

std::u16string Document::FullName() const { return file_.empty() ? name_ : rt::FileNameOfPath(file_); }

void Document::RequireOpen() const {
  if (!open_) throw errors::ObjectDeleted();
}

void Document::Close() {
  if (!open_) return;
  open_ = false;
  // A whole-story copy of this document, unchanged since it was read, is this document's XML:
  // the copy on the clipboard takes it over rather than have it freed and made again.
  if (const std::shared_ptr<const package::DeflatedPart> as_read = MainPartAsRead()) {
    if (const std::shared_ptr<const void> held = clipboard::Current().Held(kRichCopyFlavour)) {
      const RichCopy& copy = *std::static_pointer_cast<const RichCopy>(held);
      if (copy.source == as_read) copy.HandOver(*story_);
    }
  }
  if (const std::shared_ptr<Engine> engine = engine_.lock()) engine->Remove(this);
}

void Document::Close(int32_t save_changes) {
  // Nobody can answer a prompt for an automated instance: asking means not saving.
  if (save_changes == kSaveChanges && !saved_) {
    if (file_.empty()) throw errors::CommandFailed();
    SaveAs(file_);
  }
  Close();
}

package::Package Document::CurrentPackage() const {
  package::Package package = package_;
  package.Set(main_part_, story_->ToXml());
  return package;
}

std::optional<std::string> Document::PartBytes(std::string_view part_name) const {
  if (part_name == main_part_) return story_->ToXml();
  if (const std::string* bytes = package_.Find(part_name)) return *bytes;
  return std::nullopt;
}

void Document::SaveAs(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  const std::u16string shown = rt::FileNameOfPath(path);
  // The stream of a long document is as large as the XML about to be written: it goes
  // first, and is read again when next needed.
  story_->ForgetStream();
  try {
    WritePackage(full);
  } catch (const package::PackageError& error) {
    if (error.reason() == package::ErrorReason::kFolderMissing ||
        error.reason() == package::ErrorReason::kTargetIsDirectory ||
        error.reason() == package::ErrorReason::kNameTooLong || error.reason() == package::ErrorReason::kInvalidName) {
      throw errors::InvalidFileName(shown);
    }
    throw errors::CannotSave(shown, ReasonSentence(error.reason()));
  }
  file_ = full;
  name_ = rt::FileNameOfPath(full.filename());
  saved_ = true;
}

void Document::WritePackage(const std::filesystem::path& path) const {
  package::Package package = CurrentPackage();
  // A template or a macro-enabled document becomes a plain document: that is what .docx holds.
  if (package.ContentType(main_part_) != package::kDocumentMainContentType) {
    package.SetContentTypeOverride(main_part_, package::kDocumentMainContentType);
    std::vector<package::Relationship> relationships = package.Relationships(main_part_);
    // Partitioned rather than removed: the macro relationships must stay whole to name their parts.
    const auto vba = std::stable_partition(
        relationships.begin(), relationships.end(),
        [](const package::Relationship& r) { return r.type != package::kVbaProjectRelationshipType; });
    if (vba != relationships.end()) {
      for (auto it = vba; it != relationships.end(); ++it) {
        package.Remove(package::TargetPart(main_part_, *it));
      }
      relationships.erase(vba, relationships.end());
      package.SetRelationships(main_part_, relationships);
    }
  }
  // Saving is the modification the core properties date.
  package::StampModified(package, std::chrono::system_clock::now());
  package.WriteFile(path);
}

void Document::SetSelection(story::Range range) {
  whole_story_selected_ = false;
  selection_ = story_->Clamp(range);
}

void Document::ReplaceStory(story::Story story) {
  ResolveSelection();
  *story_ = std::move(story);
  main_as_read_ = nullptr;
  selection_ = story_->Clamp(selection_);
}

Document::Checkpoint Document::TakeCheckpoint() const {
  return Checkpoint{package_, story_->ToXml(), MainPartAsRead(), selection(), saved_};
}

void Document::Restore(Checkpoint checkpoint) {
  story::Story story = story::Story::FromXml(checkpoint.story_xml);
  package_ = std::move(checkpoint.package);
  *story_ = std::move(story);
  main_as_read_ = std::move(checkpoint.main_as_read);
  selection_ = checkpoint.selection;
  whole_story_selected_ = false;
  saved_ = checkpoint.saved;
}

std::shared_ptr<Selection> Document::GetSelection() {
  RequireOpen();
  // One object for the document's life: the program reaches Selection afresh for every
  // call, and building its member table each time cost more than the calls themselves.
  // The selection only refers back weakly, so this makes no cycle.
  if (!selection_object_) selection_object_ = std::make_shared<Selection>(shared_from_this());
  return selection_object_;
}

}  // namespace word::server
