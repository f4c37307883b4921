#include "platform/word/view/internal/action_guard.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package_error.h"
#include "platform/word/view/window_services.h"

namespace word::view {
namespace {

std::u16string SystemErrorReason(const std::error_code& code) {
  if (code.category() != std::generic_category() && code.category() != std::system_category()) {
    return u"ошибка ввода-вывода";
  }
  if (package::IsDiskFull(code)) return u"на диске недостаточно места";
  // The system's own numbers (Windows' among them) as the portable conditions they stand for.
  const std::error_condition condition = code.default_error_condition();
  if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted) {
    return u"нет прав доступа к файлу или папке";
  }
  if (condition == std::errc::read_only_file_system) return u"диск доступен только для чтения";
  if (condition == std::errc::no_such_file_or_directory || condition == std::errc::not_a_directory) {
    return u"файл или папка не найдены";
  }
  if (condition == std::errc::filename_too_long) return u"имя файла слишком длинное";
  if (condition == std::errc::not_enough_memory) return u"недостаточно памяти";
  return u"ошибка ввода-вывода (код " + rt::DecimalString(code.value()) + u")";
}

}  // namespace

std::u16string FailureReason(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const package::PackageError& error) {
    return rt::FromUtf8(package::ReasonText(error.reason()));
  } catch (const rt::RuntimeError& error) {
    if (!error.ForTheUser().empty()) return error.ForTheUser();
    std::u16string russian = rt::LastCyrillicLine(error.Description());
    return russian.empty() ? u"ошибка " + rt::DecimalString(error.Number()) : russian;
  } catch (const std::bad_alloc&) {
    return u"недостаточно памяти";
  } catch (const std::system_error& error) {  // std::filesystem::filesystem_error included
    return SystemErrorReason(error.code());
  } catch (const std::exception& error) {
    // A component that speaks to the user gives its reason in Russian; any other text is
    // a programmer's and means nothing to the student.
    std::u16string russian = rt::LastCyrillicLine(rt::FromUtf8(error.what()));
    return russian.empty() ? u"внутренняя ошибка программы" : russian;
  } catch (...) {
    return u"внутренняя ошибка программы";
  }
}

std::u16string FileErrorReason(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::NoError: return u"ошибки нет";
    case QFileDevice::ResourceError: return u"на диске недостаточно места";
    case QFileDevice::WriteError: return u"ошибка записи файла";
    case QFileDevice::ReadError: return u"ошибка чтения файла";
    case QFileDevice::OpenError: return u"файл не удаётся открыть";
    case QFileDevice::PermissionsError: return u"нет прав доступа к файлу";
    case QFileDevice::RenameError: return u"файл не удаётся заменить";
    case QFileDevice::RemoveError: return u"файл не удаётся удалить";
    case QFileDevice::CopyError: return u"файл не удаётся скопировать";
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::FatalError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::UnspecifiedError: return u"ошибка ввода-вывода";
  }
  return u"ошибка ввода-вывода";
}

std::u16string AsSentence(std::u16string_view phrase) {
  std::u16string text(phrase);
  if (text.empty()) return text;
  if (text[0] >= u'а' && text[0] <= u'я') text[0] = static_cast<char16_t>(text[0] - u'а' + u'А');
  if (text[0] >= u'a' && text[0] <= u'z') text[0] = static_cast<char16_t>(text[0] - u'a' + u'A');
  if (text.back() != u'.') text.push_back(u'.');
  return text;
}

bool RunGuarded(QWidget* parent, Prompter& prompter, std::u16string_view what, const std::function<void()>& action,
                std::u16string_view outcome) {
  try {
    action();
    return true;
  } catch (...) {
    try {
      std::u16string message =
          u"Не удалось " + std::u16string(what) + u".\n\n" + AsSentence(FailureReason(std::current_exception()));
      if (!outcome.empty()) message += u"\n\n" + std::u16string(outcome);
      prompter.ShowError(parent, message);
    } catch (...) {
      // Not even the message could be shown (memory is that short): the action still ends
      // here, and the window stays as it was.
    }
    return false;
  }
}

}  // namespace word::view
