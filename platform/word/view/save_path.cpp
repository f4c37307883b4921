#include "platform/word/view/save_path.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace word::view {

QString ToQString(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

std::filesystem::path FromQString(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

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
  std::filesystem::path extension = path.filename().extension();
  // "name." has the extension "." : the dot alone is not an extension.
  if (extension.empty() || extension == ".") path.replace_extension(".docx");
  return path;
}

std::u16string SaveFailureReason(const std::filesystem::path& path, const std::u16string& engine_reason) {
  std::error_code error;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  auto quoted = [](const std::filesystem::path& p) { return u"«" + ToQString(p).toStdU16String() + u"»"; };
  if (!std::filesystem::exists(folder, error)) return u"Папка " + quoted(folder) + u" не существует.";
  if (!std::filesystem::is_directory(folder, error)) return quoted(folder) + u" — не папка.";
  if (std::filesystem::is_directory(path, error)) return u"На месте файла находится папка с тем же именем.";
  if (::access(folder.c_str(), W_OK) != 0) return u"Папка " + quoted(folder) + u" доступна только для чтения.";
  // The engine separates its lines with CR, as Word's messages do.
  std::u16string reason = engine_reason;
  for (char16_t& c : reason) {
    if (c == u'\r') c = u'\n';
  }
  return reason;
}

}  // namespace word::view
