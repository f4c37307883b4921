#include "platform/word/view/save_path.h"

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

}  // namespace word::view
