#include "platform/word/server/internal/word_errors.h"

#include <exception>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"

namespace word::server::errors {
namespace {

// Word separates its message from the path with a carriage return and a space;
// the reason follows the path after the runtime's separator.
std::u16string WithPath(std::u16string_view message, std::u16string_view path, std::u16string_view reason = {}) {
  return rt::DescriptionWithPath(message, path, reason);
}

}  // namespace

rt::RuntimeError NoDocumentOpen() {
  return rt::RuntimeError(kNoDocumentOpen, u"This command is not available because no document is open.",
                          u"Эта команда недоступна, так как нет открытых документов.");
}

rt::RuntimeError FileNotFound(std::u16string_view path, std::u16string_view reason) {
  return rt::RuntimeError(
      kFileNotFound, WithPath(u"Sorry, we couldn't find your file. Was it moved, renamed, or deleted?", path, reason));
}

rt::RuntimeError CannotOpenFile(std::u16string_view path, std::u16string_view reason) {
  return rt::RuntimeError(kCannotOpenFile,
                          WithPath(u"Word experienced an error trying to open the file.", path, reason));
}

rt::RuntimeError StringTooLong() {
  return rt::RuntimeError(kStringTooLong, u"String parameter too long.", u"Слишком длинный строковый параметр.");
}

rt::RuntimeError ValueOutOfRange() {
  return rt::RuntimeError(kValueOutOfRange, u"Value out of range", u"Значение вне допустимого диапазона.");
}

rt::RuntimeError NotSupported(std::u16string_view feature) {
  std::u16string text = u"This method or property is not available because ";
  text += feature;
  text += u" is not supported by this Word engine.";
  return rt::RuntimeError(kNotAvailable, std::move(text),
                          u"Этот метод или свойство недоступны: такая возможность не поддерживается.");
}

rt::RuntimeError InvalidFileName(std::u16string_view path) {
  return rt::RuntimeError(kInvalidFileName, WithPath(u"This is not a valid file name.", path),
                          u"Недопустимое имя файла: «" + std::u16string(path) + u"».");
}

rt::RuntimeError CannotSave(std::u16string_view path, std::u16string_view reason) {
  return rt::RuntimeError(kCannotSave, WithPath(u"Не удаётся сохранить документ.", path, reason));
}

rt::RuntimeError BadCollectionIndex() {
  return rt::RuntimeError(kBadCollectionIndex, u"The requested member of the collection does not exist.",
                          u"Запрашиваемый элемент семейства не существует.");
}

rt::RuntimeError ClipboardEmpty() {
  return rt::RuntimeError(
      kNotAvailable, u"This method or property is not available because the Clipboard is empty or not valid.",
      u"Этот метод или свойство недоступны, так как буфер обмена пуст или его содержимое не подходит.");
}

rt::RuntimeError ObjectDeleted() {
  return rt::RuntimeError(kObjectDeleted, u"Object has been deleted.", u"Объект был удалён.");
}

rt::RuntimeError CommandFailed() { return rt::RuntimeError(kCommandFailed, u"Command failed", u"Ошибка команды."); }

void AsCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const rt::RuntimeError&) {
    throw;
  } catch (const std::exception& error) {
    const std::u16string reason = rt::FromUtf8(error.what());
    const std::u16string russian = rt::LastCyrillicLine(reason);
    throw rt::RuntimeError(kCommandFailed, u"Command failed\r" + reason,
                           russian.empty() ? u"Ошибка команды." : u"Ошибка команды: " + russian);
  }
}

}  // namespace word::server::errors
