// The real dialogs, answered by finding them on screen as a user would.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/word/view/save_path.h"
#include "platform/word/view/window_services.h"

namespace word::view {
namespace {

// Runs `answer` on the next modal dialog once it is up (the dialog's own
// event loop runs the timer).
void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && clock->elapsed() < 3000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (modal != nullptr) answer(modal);
  });
  timer->start(10);
}

void ClickButton(QWidget* box, const QString& text) {
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString();
}

QStringList ButtonTexts(QWidget* box) {
  QStringList texts;
  auto* message_box = qobject_cast<QMessageBox*>(box);
  if (message_box == nullptr) return texts;
  for (QAbstractButton* button : message_box->buttons()) texts << button->text();
  texts.sort();
  return texts;
}

TEST(QtFileChooserTest, OffersTheSuggestedNameAndAcceptsATypedPathWithoutExtension) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::filesystem::path suggested = FromQString(folder.path()) / u8"Документ1.docx";
  QString typed = folder.path() + "/Моя записка";
  QString offered_name, offered_folder, filter;
  bool native = true;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
    offered_folder = dialog->directory().absolutePath();
    filter = dialog->selectedNameFilter();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    offered_name = name->text();
    name->setText(typed);
    static_cast<QDialog*>(dialog)->accept();
  });

  std::optional<std::filesystem::path> chosen = QtWindowServices().chooser->ChooseSavePath(nullptr, suggested);

  EXPECT_FALSE(native);
  EXPECT_EQ(offered_name, "Документ1.docx");
  EXPECT_EQ(offered_folder, QDir(folder.path()).absolutePath());
  EXPECT_EQ(filter, "Документ Word (*.docx)");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(ToQString(*chosen), typed + ".docx");
}

TEST(QtFileChooserTest, AnExistingFileIsReplacedOnlyAfterAYes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::filesystem::path existing = FromQString(folder.path()) / u8"Записка.docx";
  { std::ofstream(existing) << "old"; }
  QString question;
  AnswerNextModal([&](QWidget* dialog) {
    static_cast<QDialog*>(dialog)->accept();  // the suggested name, which exists
    AnswerNextModal([&](QWidget* box) {
      question = qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
      ClickButton(box, "Да");
    });
  });
  std::optional<std::filesystem::path> chosen = QtWindowServices().chooser->ChooseSavePath(nullptr, existing);
  EXPECT_TRUE(question.contains("уже существует"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, existing);
}

TEST(QtPrompterTest, QuestionsHaveRussianButtonsAndMapTheirAnswers) {
  struct Case {
    const char* click;
    Answer expected;
  } cases[] = {{"Да", Answer::kYes}, {"Нет", Answer::kNo}, {"Отмена", Answer::kCancel}};
  std::shared_ptr<Prompter> prompter = QtWindowServices().prompter;
  for (const Case& c : cases) {
    QStringList buttons;
    QString text;
    AnswerNextModal([&](QWidget* box) {
      buttons = ButtonTexts(box);
      text = qobject_cast<QMessageBox*>(box)->text();
      ClickButton(box, c.click);
    });
    EXPECT_EQ(prompter->AskYesNoCancel(nullptr, u"Сохранить изменения в документе «Документ1»?"), c.expected);
    EXPECT_EQ(buttons, QStringList({"Да", "Нет", "Отмена"}));
    EXPECT_EQ(text, "Сохранить изменения в документе «Документ1»?");
  }
  for (bool yes : {true, false}) {
    QStringList buttons;
    AnswerNextModal([&](QWidget* box) {
      buttons = ButtonTexts(box);
      ClickButton(box, yes ? "Да" : "Нет");
    });
    EXPECT_EQ(prompter->AskYesNo(nullptr, u"Открыть?"), yes);
    EXPECT_EQ(buttons, QStringList({"Да", "Нет"}));
  }
}

}  // namespace
}  // namespace word::view
