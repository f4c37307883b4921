#pragma once
// The dialogs and desktop services the document window uses, behind small
// interfaces so that tests can answer them without real dialogs.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace word::view {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Asks where to save; `suggested` is the folder and name offered. Nothing
  // when the user cancels. Confirming the overwrite of an existing file is
  // part of choosing.
  virtual std::optional<std::filesystem::path> ChooseSavePath(QWidget* parent,
                                                              const std::filesystem::path& suggested) = 0;
  // The same for a PDF export: `suggested` ends in ".pdf".
  virtual std::optional<std::filesystem::path> ChoosePdfPath(QWidget* parent, const std::filesystem::path& suggested) {
    (void)parent;
    (void)suggested;
    return std::nullopt;
  }
  // The print dialog on `printer`: which printer or file, which pages. False when the user
  // cancels.
  virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
    (void)parent;
    (void)printer;
    return false;
  }
};

enum class Answer { kYes, kNo, kCancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A question with "Да", "Нет" and "Отмена"; closing the box is "Отмена".
  virtual Answer AskYesNoCancel(QWidget* parent, const std::u16string& question) = 0;
  // A question with "Да" and "Нет"; closing the box is "Нет".
  virtual bool AskYesNo(QWidget* parent, const std::u16string& question) = 0;
  virtual void ShowError(QWidget* parent, const std::u16string& message) = 0;
  // A message with "ОК" alone, for news that is not an error.
  virtual void ShowInformation(QWidget* parent, const std::u16string& message) = 0;
};

class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // Whether the desktop has an application for files of this kind (by the
  // extension): only then is opening offered.
  virtual bool CanOpen(const std::filesystem::path& path) = 0;
  // Opens a file in the desktop's default application; false when none could.
  virtual bool Open(const std::filesystem::path& path) = 0;
};

struct WindowServices {
  std::shared_ptr<FileChooser> chooser;
  std::shared_ptr<Prompter> prompter;
  std::shared_ptr<FileOpener> opener;
};

// The real ones: a non-native QFileDialog (it accepts a typed path on every
// desktop), QMessageBox with Russian buttons, QDesktopServices with the
// desktop's lists of applications (desktop_applications.h).
WindowServices QtWindowServices();

}  // namespace word::view
