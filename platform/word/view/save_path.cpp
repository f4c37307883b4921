#include "platform/word/view/save_path.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/runtime/runtime_error.h"
#include "platform/word/view/save_target_checks.h"

namespace word::view {

std::filesystem::path DefaultSaveFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
  return FromQString(documents);
}

std::filesystem::path SuggestedSavePath(const ViewedDocument& document) {
  std::filesystem::path existing = document.FilePath();
  if (!existing.empty()) return existing;
  std::filesystem::path name = FromQString(QString::fromStdU16String(document.Name()));
  return DefaultSaveFolder() / WithDocxExtension(name);
}

std::filesystem::path WithDocxExtension(std::filesystem::path path) {
  const std::filesystem::path extension = path.filename().extension();
  // "name." has the extension "." : the dot alone is not an extension.
  if (extension == ".") {
    path.replace_extension(".docx");
  } else if (ToQString(extension).compare(QStringLiteral(".docx"), Qt::CaseInsensitive) != 0) {
    // A dot inside a name ("Записка Иванов И.И", "v1.2") is part of the name: only .docx
    // is written, so whatever else follows the last dot gets ".docx" after it.
    path += ".docx";
  }
  return path;
}

std::u16string Quoted(const std::filesystem::path& path) { return u"«" + ToQString(path).toStdU16String() + u"»"; }

std::u16string SaveFailureReason(const std::filesystem::path& path, const std::u16string& engine_reason) {
  std::error_code error;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (!std::filesystem::exists(folder, error)) return u"Папка " + Quoted(folder) + u" не существует.";
  if (!std::filesystem::is_directory(folder, error)) return Quoted(folder) + u" — не папка.";
  if (std::filesystem::is_directory(path, error)) return u"На месте файла находится папка с тем же именем.";
  if (std::optional<std::u16string> problem = SaveTargetProblem(path, folder)) return *problem;
  // The engine separates its lines with CR, as Word's messages do; " (path)" names the file
  // the message above already names, and the reason follows it (rt::DescriptionWithPath).
  std::u16string reason = engine_reason;
  if (reason.find(u"\r (") != std::u16string::npos) {
    const std::u16string after_path = rt::ReasonIn(reason);
    if (!after_path.empty()) reason = after_path;
  }
  for (char16_t& c : reason) {
    if (c == u'\r') c = u'\n';
  }
  return reason;
}

}  // namespace word::view
