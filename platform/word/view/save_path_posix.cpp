// Save As on POSIX systems: file names are the bytes the file system stores, shown through
// the locale's encoding, and the checks are access(2), stat(2) and pathconf(3).
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/word/view/save_path.h"
#include "platform/word/view/save_target_checks.h"

namespace word::view {

QString ToQString(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path FromQString(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::optional<std::u16string> SaveTargetProblem(const std::filesystem::path& path,
                                                const std::filesystem::path& folder) {
  if (::access(folder.c_str(), W_OK) != 0) return u"Папка " + Quoted(folder) + u" доступна только для чтения.";
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    return u"Файл " + Quoted(path) + u" доступен только для чтения.";
  }
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (name_max > 0 && path.filename().native().size() > static_cast<size_t>(name_max)) {
    return u"Имя файла слишком длинное: в этой папке можно не больше " + QString::number(name_max).toStdU16String() +
           u" байт.";
  }
  return std::nullopt;
}

}  // namespace word::view
