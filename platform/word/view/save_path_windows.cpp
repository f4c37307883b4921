// Save As on Windows: file names are UTF-16 throughout, and a name is checked against
// Windows' own rules before the file system is asked.
#include <windows.h>

#include "platform/runtime/file_names.h"
#include "platform/word/package/windows_file_names.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/save_target_checks.h"

namespace word::view {

QString ToQString(const std::filesystem::path& path) { return QString::fromStdWString(path.native()); }

std::filesystem::path FromQString(const QString& path) { return std::filesystem::path(path.toStdWString()); }

std::optional<std::u16string> SaveTargetProblem(const std::filesystem::path& path,
                                                const std::filesystem::path& /*folder*/) {
  const std::u16string name = rt::FileNameOfPath(path.filename());
  switch (package::CheckWindowsFileName(name)) {
    case package::WindowsNameProblem::kNone: break;
    case package::WindowsNameProblem::kEmpty: return u"Введите имя файла.";
    case package::WindowsNameProblem::kForbiddenCharacter:
      return u"Имя файла не может содержать знаки \\ / : * ? \" < > |.";
    case package::WindowsNameProblem::kTrailingDotOrSpace: return u"Имя файла не может кончаться точкой или пробелом.";
    case package::WindowsNameProblem::kReservedName:
      return u"Имя " + Quoted(path.filename()) + u" зарезервировано Windows: выберите другое имя файла.";
  }
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return u"Файл " + Quoted(path) + u" доступен только для чтения.";
  }
  // A file another program holds open without sharing it for deletion cannot be replaced.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    const HANDLE probe = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION) {
      return u"Файл " + Quoted(path) + u" открыт в другой программе: закройте его там и сохраните снова.";
    }
    if (probe != INVALID_HANDLE_VALUE) ::CloseHandle(probe);
  }
  constexpr size_t kLongestName = 255;  // UTF-16 units in one name on NTFS and FAT32
  if (name.size() > kLongestName) {
    return u"Имя файла слишком длинное: в этой папке можно не больше " +
           QString::number(kLongestName).toStdU16String() + u" знаков.";
  }
  return std::nullopt;
}

}  // namespace word::view
