#include "platform/word/view/save_path.h"

#include "platform/runtime/runtime_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace word::view {

QString ToQString(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path FromQString(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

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
  } else if (QString::fromStdString(extension.native()).compare(QStringLiteral(".docx"), Qt::CaseInsensitive) != 0) {
    // A dot inside a name ("Записка Иванов И.И", "v1.2") is part of the name: only .docx
    // is written, so whatever else follows the last dot gets ".docx" after it.
    path += ".docx";
  }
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
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    return u"Файл " + quoted(path) + u" доступен только для чтения.";
  }
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (name_max > 0 && path.filename().native().size() > static_cast<size_t>(name_max)) {
    return u"Имя файла слишком длинное: в этой папке можно не больше " + QString::number(name_max).toStdU16String() +
           u" байт.";
  }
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
