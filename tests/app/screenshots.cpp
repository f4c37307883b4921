// Renders the splash window, every step of the wizard and the exit question
// with the real Qt view and the real engine, and saves them as PNG files in
// the folder given as the only argument: how a person checks the look.
//   xvfb-run -a dolmet_screenshots <folder>     (or QT_QPA_PLATFORM=offscreen)
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "main_window/end_wizard.h"
#include "main_window/main_window.h"
#include "app/start_up.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/qt/qt_clipboard.h"
#include "platform/forms/constants.h"
#include "platform/forms/program.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/screen.h"
#include "platform/forms/view_events.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/view/install_document_windows.h"
#include "tests/support/no_department_template.h"
#include "wizard/next_step.h"

namespace {

forms::qt::QtView* view = nullptr;
QString folder;
int failures = 0;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget* widget, const QString& name) {
  Settle();
  const QPixmap shot = widget ? widget->grab() : QPixmap();
  if (shot.isNull() || !shot.save(folder + "/" + name + ".png")) {
    std::fprintf(stderr, "could not save %s\n", qPrintable(name));
    ++failures;
  }
}

void SaveForm(forms::Form& form, const QString& name) { Save(view->WindowOf(form), name); }

// Clicks the button with this text in the modal window on screen.
void AnswerModal(const std::u16string& text) {
  QWidget* box = QApplication::activeModalWidget();
  if (!box) return;
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
    if (button->text().toStdU16String() == text) button->click();
}

// Walks the wizard from step 1 to the hand-over, taking a picture of each page.
void Drive() {
  // The timer may first fire during start-up's one DoEvents; wait for Main.
  if (modMain::intStep != 1 || modMain::frmSplash) {
    QTimer::singleShot(50, [] { Drive(); });
    return;
  }
  dolmet::frmMain& w = *modMain::frmMain;
  const std::u16string typed[10] = {u"Московский государственный университет",
                                    u"кафедра философии",
                                    u"Система учёта успеваемости",
                                    u"Д.Д. Бурмасов",
                                    u"Г.Г. Жевлаков",
                                    u"Т.Т. Корбусов",
                                    u"Л.Л. Фарутин",
                                    u"Е.А. Мозглин",
                                    u"Москва",
                                    u"2009"};
  for (int step = 1; step <= 18; ++step) {
    if (modMain::intStep != step) {
      std::fprintf(stderr, "step %d expected, %d on screen\n", step, modMain::intStep);
      ++failures;
      modMain::EndWizard();
      return;
    }
    if (step == 2) {
      for (int16_t i = 1; i <= 10; ++i) w.txtValue(i).SetText(typed[i - 1]);
    }
    if (step >= 3 && step <= 17) forms::ViewEvents::OptionSelected(w.optIntroduction(2));
    SaveForm(w, QString("%1-step").arg(step, 2, 10, QChar('0')));
    if (step == 2 || step == 3) {
      // Where Tab takes the focus, drawn as the student sees it move.
      forms::ViewEvents::KeyDown(w, forms::vbKeyTab, 0);
      SaveForm(w, QString("%1-step-after-tab").arg(step, 2, 10, QChar('0')));
    }
    if (step == 4) {
      // The exit question, answered No once it has been taken.
      QTimer::singleShot(300, [] {
        QWidget* box = QApplication::activeModalWidget();
        Save(box, "04-exit-question");
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
          for (QAbstractButton* button : message->buttons())
            if (button->property("answer").toInt() == forms::vbNo) button->click();
        }
      });
      forms::ViewEvents::CloseRequest(w);
    }
    forms::ViewEvents::Click(w.cmdNext);  // at step 18 the hand-over ends the wizard
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  folder = QString::fromLocal8Bit(argv[1]);
  // Closing the document window must not quit Qt: a second start-up follows.
  QApplication::setQuitOnLastWindowClosed(false);
  QDir().mkpath(folder);

  forms::qt::QtView qt_view;
  view = &qt_view;
  forms::SetView(&qt_view);
  // The splash window is on screen while Word starts: that is when it is taken.
  automation::RegisterClass(u"Word.Application", [] {
    SaveForm(*modMain::frmSplash, "00-splash");
    return word::server::Application::Create();
  });
  word::view::InstallDocumentWindows();
  // As the program does: the desktop's clipboard once start-up has made its own copy.
  const auto desktop_clipboard = std::make_shared<clipboard::QtClipboard>();
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(QCoreApplication::applicationDirPath().toStdU16String());
  forms::App.SetTitle(u"Dolmet");
  forms::App.SetVersion(1, 0, 0);

  // The driver runs inside the toolkit's event loop, once Main has returned.
  QTimer::singleShot(0, [] { Drive(); });
  if (forms::RunProgram([&] {
        const clipboard::PrivateClipboard start_up(desktop_clipboard);
        modMain::Main();
      }) != 0) {
    std::fprintf(stderr, "the program ended with an error\n");
    return 1;
  }
  // After the hand-over: the working document in the engine's window, at its start.
  int shown = 0;
  // Closing a window may delete others (its question box, for one): guarded pointers.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) windows.emplace_back(window);
  for (const QPointer<QWidget>& window : windows) {
    if (!window || !window->isVisible()) continue;
    Save(window, QString("18-hand-over-%1").arg(++shown));
    // The never-saved document makes the window ask; it is answered "Нет".
    QTimer::singleShot(300, [] { AnswerModal(u"Нет"); });
    window->close();
  }
  if (shown == 0) {
    std::fprintf(stderr, "no document window after the hand-over\n");
    ++failures;
  }
  Settle();
  modMain::objWord = nullptr;

  // Start-up once more, without a template: the message that ends the program.
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(QDir(folder).absoluteFilePath("no-such-folder").toStdU16String());
  automation::RegisterClass(u"Word.Application", [] { return word::server::Application::Create(); });
  QTimer::singleShot(300, [] {
    QWidget* box = QApplication::activeModalWidget();
    Save(box, "19-start-up-failure");
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      for (QAbstractButton* button : message->buttons()) button->click();
    }
  });
  if (forms::RunProgram(modMain::Main) != 1) {
    std::fprintf(stderr, "start-up without a template did not end with status 1\n");
    ++failures;
  }
  modMain::objWord = nullptr;
  forms::SetView(nullptr);
  return failures == 0 ? 0 : 1;
}
