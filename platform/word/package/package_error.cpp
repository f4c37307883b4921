#include "platform/word/package/package_error.h"

#include <utility>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"

namespace word::package {
namespace {

// The technical detail stays out of the user's sentence; detail() keeps it for logs.
std::string ComposeMessage(ErrorReason reason, const std::filesystem::path& path, const std::string& part,
                           bool saving) {
  std::string text;
  if (!path.empty()) {
    text = saving ? "Не удаётся сохранить документ «" : "Не удаётся открыть документ «";
    // The name's bytes on POSIX, UTF-8 on Windows: never the C library's code page, and an
    // unpaired surrogate, which Windows' names may hold, becomes U+FFFD instead of throwing.
    text += rt::FileNameToBytes(rt::FileNameOfPath(path));
    text += "»: ";
  } else {
    text = saving ? "Не удаётся сохранить документ: " : "Не удаётся прочитать документ: ";
  }
  text += ReasonText(reason);
  if (!part.empty()) text += " (часть «" + part + "»)";
  text += ".";
  return text;
}

}  // namespace

std::string ReasonText(ErrorReason reason) {
  switch (reason) {
    case ErrorReason::kNotFound: return "файл не найден";
    case ErrorReason::kIsDirectory: return "на месте файла находится папка";
    case ErrorReason::kNotRegularFile: return "это не обычный файл";
    case ErrorReason::kPermissionDenied: return "нет прав доступа к файлу";
    case ErrorReason::kReadFailed: return "ошибка чтения файла";
    case ErrorReason::kEmpty: return "файл пуст";
    case ErrorReason::kNotZip: return "файл не является документом Word (.docx)";
    case ErrorReason::kNotWordDocument:
      return "файл не является документом Word (.docx): это архив или документ другого типа";
    case ErrorReason::kLegacyWordDocument:
      return "документ сохранён в старом формате Word 97-2003 (.doc); "
             "сохраните его в формате .docx";
    case ErrorReason::kPasswordProtected: return "документ защищён паролем";
    case ErrorReason::kDamaged: return "файл повреждён или обрезан";
    case ErrorReason::kBadPartName: return "документ повреждён: недопустимое имя части";
    case ErrorReason::kCrcError: return "файл повреждён: не совпадает контрольная сумма";
    case ErrorReason::kEncryptedEntry: return "часть документа зашифрована паролем";
    case ErrorReason::kUnsupportedCompression: return "часть документа сжата неподдерживаемым способом";
    case ErrorReason::kTooLarge: return "документ слишком велик или подозрительно сильно сжат";
    case ErrorReason::kMainPartMissing: return "в документе нет основной части с текстом";
    case ErrorReason::kInvalidXml: return "документ повреждён: недопустимый XML";
    case ErrorReason::kXmlDtd:
      return "документ содержит объявления DTD или сущностей и не открывается "
             "из соображений безопасности";
    case ErrorReason::kTooManyNamespaces:
      return "документ составлен неправильно: в нём слишком много объявлений пространств имён XML";
    case ErrorReason::kPartMissing: return "в документе нет нужной части";
    case ErrorReason::kFolderMissing: return "папка не существует";
    case ErrorReason::kReadOnly: return "папка доступна только для чтения";
    case ErrorReason::kTargetReadOnly: return "файл доступен только для чтения";
    case ErrorReason::kDiskFull: return "на диске недостаточно места";
    case ErrorReason::kTargetIsDirectory: return "на месте файла находится папка";
    case ErrorReason::kNameTooLong: return "имя файла слишком длинное";
    case ErrorReason::kInvalidName: return "недопустимое имя файла";
    case ErrorReason::kTargetInUse: return "файл открыт в другой программе";
    case ErrorReason::kWriteFailed: return "ошибка записи файла";
  }
  return "неизвестная ошибка";
}

PackageError::PackageError(ErrorReason reason, std::filesystem::path path, std::string part, std::string detail)
    : PackageError(reason, std::move(path), std::move(part), std::move(detail), false) {}

PackageError::PackageError(ErrorReason reason, std::filesystem::path path, std::string part, std::string detail,
                           bool saving)
    : std::runtime_error(ComposeMessage(reason, path, part, saving)),
      reason_(reason),
      path_(std::move(path)),
      part_(std::move(part)),
      detail_(std::move(detail)),
      saving_(saving) {}

std::u16string PackageError::Message() const { return rt::FromUtf8(what()); }

PackageError PackageError::WithPath(const std::filesystem::path& path) const {
  return PackageError(reason_, path, part_, detail_, saving_);
}

SaveError::SaveError(ErrorReason reason, std::filesystem::path path, std::string detail)
    : PackageError(reason, std::move(path), {}, std::move(detail), true) {}

}  // namespace word::package
