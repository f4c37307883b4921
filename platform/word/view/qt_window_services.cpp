#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <QUrl>

#include "platform/word/view/desktop_applications.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/window_services.h"

namespace word::view {

namespace {

// The file dialog's own words (column titles, tooltips, its messages) come
// from Qt's Russian catalogue when the system has it; without it they stay
// English and the labels set below are Russian all the same.
void LoadQtRussian() {
  static bool tried = false;
  if (tried || QCoreApplication::instance() == nullptr) return;
  tried = true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// A save dialog of Qt's own (it takes a typed path on every desktop) with Russian labels,
// opening at `suggested`.
void PrepareSaveDialog(QFileDialog& dialog, const std::filesystem::path& suggested) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
  dialog.selectFile(ToQString(suggested));
}

class QtFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> ChooseSavePath(QWidget* parent,
                                                      const std::filesystem::path& suggested) override {
    LoadQtRussian();
    QFileDialog dialog(parent, QStringLiteral("Сохранение документа"), ToQString(suggested),
                       QStringLiteral("Документ Word (*.docx)"));
    PrepareSaveDialog(dialog, suggested);
    // The overwrite question is ours, so that it is asked in Russian.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      std::filesystem::path chosen = WithDocxExtension(FromQString(dialog.selectedFiles().first()));
      if (!QFileInfo::exists(ToQString(chosen))) return chosen;
      QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(ProgramName()),
                      QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(ToQString(chosen)),
                      QMessageBox::NoButton, parent);
      QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
      QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
      box.setDefaultButton(no);
      box.setEscapeButton(no);
      box.exec();
      if (box.clickedButton() == yes) return chosen;
    }
    return std::nullopt;
  }

  std::optional<std::filesystem::path> ChoosePdfPath(QWidget* parent, const std::filesystem::path& suggested) override {
    LoadQtRussian();
    QFileDialog dialog(parent, QStringLiteral("Экспорт в PDF"), ToQString(suggested),
                       QStringLiteral("Документ PDF (*.pdf)"));
    PrepareSaveDialog(dialog, suggested);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQString(dialog.selectedFiles().first());
  }

  bool ChoosePrinter(QWidget* parent, QPrinter& printer) override {
    LoadQtRussian();
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    return dialog.exec() == QDialog::Accepted;
  }
};

class QtPrompter : public Prompter {
 public:
  Answer AskYesNoCancel(QWidget* parent, const std::u16string& question) override {
    QMessageBox box(QMessageBox::Question, QString::fromStdU16String(ProgramName()),
                    QString::fromStdU16String(question), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::kYes;
    if (box.clickedButton() == no) return Answer::kNo;
    return Answer::kCancel;
  }

  bool AskYesNo(QWidget* parent, const std::u16string& question) override {
    QMessageBox box(QMessageBox::Question, QString::fromStdU16String(ProgramName()),
                    QString::fromStdU16String(question), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
  }

  void ShowError(QWidget* parent, const std::u16string& message) override {
    Show(QMessageBox::Critical, parent, message);
  }
  void ShowInformation(QWidget* parent, const std::u16string& message) override {
    Show(QMessageBox::Information, parent, message);
  }

 private:
  static void Show(QMessageBox::Icon icon, QWidget* parent, const std::u16string& message) {
    QMessageBox box(icon, QString::fromStdU16String(ProgramName()), QString::fromStdU16String(message),
                    QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
  }
};

class QtFileOpener : public FileOpener {
 public:
  bool CanOpen(const std::filesystem::path& path) override {
    // Windows and macOS open every registered type themselves; a freedesktop
    // desktop says in its lists, which xdg-mime reads as xdg-open will.
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QStringLiteral("winnt") || kernel == QStringLiteral("darwin")) return true;
    if (ToQString(path.extension()).toLower() != QStringLiteral(".docx")) return true;
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
      QProcess query;
      query.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kDocxMimeType)});
      if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
          !query.readAllStandardOutput().trimmed().isEmpty())
        return true;
      if (query.state() != QProcess::NotRunning) {
        query.kill();
        query.waitForFinished(1000);
      }
    }
    // No default: an application that only declares the type still opens it.
    return HasApplicationFor(kDocxMimeType, XdgFoldersOfEnvironment());
  }
  bool Open(const std::filesystem::path& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
  }
};

}  // namespace

WindowServices QtWindowServices() {
  return WindowServices{std::make_shared<QtFileChooser>(), std::make_shared<QtPrompter>(),
                        std::make_shared<QtFileOpener>()};
}

}  // namespace word::view
