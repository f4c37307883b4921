// The program on a real X display with a real window manager (Xvfb and
// Openbox, see with_openbox.sh): the splash window is drawn on the screen
// before Word starts, the main window's hints are what its properties say, and
// a student who uses only the keyboard gets from the welcome step to a saved
// .docx that holds every answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/start_up.h"
#include "content/step_content.h"
#include "document/word_instance.h"
#include "main_window/main_window.h"
#include "platform/automation/registry.h"
#include "platform/forms/program.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/screen.h"
#include "tests/document/word_calls.h"
#include "tests/support/no_department_template.h"

namespace {

bool OnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// Runs a program (no shell) and gives what it printed, or nothing when it
// could not run or failed.
std::optional<QString> RunProgram(const QString& program, const QStringList& arguments, int timeout_ms = 10000) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(timeout_ms) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    process.kill();
    process.waitForFinished(1000);
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Keeps the event loop turning until `done` or the time is up.
bool Await(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// The share of pixels two pictures of the same size agree on.
double Agreement(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 same = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      if (std::abs(qRed(p) - qRed(q)) <= 24 && std::abs(qGreen(p) - qGreen(q)) <= 24 &&
          std::abs(qBlue(p) - qBlue(q)) <= 24)
        ++same;
    }
  }
  return static_cast<double>(same) / (static_cast<double>(x.width()) * x.height());
}

// Main on the Qt view with a fake Word behind Word.Application.
class ProgramOnTheDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs an X display (run under with_openbox.sh)";
    forms::SetView(&view);
    forms::ResetProgram();
    forms::App.SetTitle(u"Dolmet");
    forms::App.SetVersion(1, 0, 0);
    dolmet::testing::LookForNoDepartmentTemplate();
    forms::App.SetPath(u"/opt/dolmet");
  }
  void TearDown() override {
    forms::EndProgram(0);
    forms::ResetProgram();
    automation::UnregisterClass(u"Word.Application");
    modMain::objWord = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::SetView(nullptr);
  }
  forms::qt::QtView view;
  dolmet::testing::FakeWord word;
};

// What Main's one DoEvents painted must be on the X server's screen when
// StartWord begins its long work: the screen there agrees with the splash
// window as it draws itself.
TEST_F(ProgramOnTheDisplay, TheSplashIsOnTheScreenWhenWordIsStarted) {
  QImage on_screen, drawn;
  QString extents;
  automation::RegisterClass(u"Word.Application", [&] {
    forms::qt::FormWindow* splash = view.WindowOf(*modMain::frmSplash);
    if (splash != nullptr) {
      extents = RunProgram("xprop", {"-id", QString::number(splash->winId()), "_NET_FRAME_EXTENTS"}).value_or("");
      const QPoint corner = splash->mapToGlobal(QPoint(0, 0));
      on_screen = QGuiApplication::primaryScreen()
                      ->grabWindow(0, corner.x(), corner.y(), splash->width(), splash->height())
                      .toImage();
      drawn = splash->grab().toImage();
    }
    return word.Recorded();
  });
  modMain::Main();
  ASSERT_FALSE(drawn.isNull()) << "the splash window was not there when Word was started";
  EXPECT_GT(Agreement(on_screen, drawn), 0.95) << "the splash window was not painted on the screen";
  // No caption and no control box: the window manager draws no title bar.
  EXPECT_TRUE(extents.contains("= 0, 0, 0, 0")) << extents.toStdString();
}

// Openbox honours the size hints (a fixed size has no maximise) but, by its
// own design, not the Motif hint that removes the minimise function; the
// hints are checked as given, the window manager's actions as it allows them.
TEST_F(ProgramOnTheDisplay, TheMainWindowsHintsExcludeMinimiseAndMaximise) {
  automation::RegisterClass(u"Word.Application", [&] { return word.Recorded(); });
  modMain::Main();
  forms::qt::FormWindow* window = view.WindowOf(*modMain::frmMain);
  ASSERT_NE(window, nullptr);
  const QString id = QString::number(window->winId());
  QString actions;
  ASSERT_TRUE(Await(
      [&] {
        actions = RunProgram("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"}).value_or("");
        return actions.contains("_NET_WM_ACTION_CLOSE");
      },
      5000))
      << "the window manager did not manage the window: " << actions.toStdString();
  EXPECT_FALSE(actions.contains("MAXIMIZE")) << actions.toStdString();
  EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << actions.toStdString();
  RecordProperty("allowed_actions", actions.toStdString());
  // _MOTIF_WM_HINTS = flags, functions, decorations, ...
  const QString motif = RunProgram("xprop", {"-id", id, "_MOTIF_WM_HINTS"}).value_or("");
  const QStringList values = motif.section('=', 1).split(',', Qt::SkipEmptyParts);
  ASSERT_GE(values.size(), 3) << motif.toStdString();
  bool ok = false;
  const unsigned functions = values[1].trimmed().toUInt(&ok, 16);
  ASSERT_TRUE(ok);
  const unsigned decorations = values[2].trimmed().toUInt(&ok, 16);
  ASSERT_TRUE(ok);
  EXPECT_EQ(functions & (0x08u | 0x10u), 0u) << "minimise and maximise functions: " << motif.toStdString();
  EXPECT_EQ(decorations & (0x20u | 0x40u), 0u) << "minimise and maximise buttons: " << motif.toStdString();
  EXPECT_NE(functions & 0x20u, 0u) << "the close box stays";
  const QString extents = RunProgram("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).value_or("");
  EXPECT_FALSE(extents.contains("= 0, 0, 0, 0")) << "the caption is shown: " << extents.toStdString();
}

// --- the real program, driven by keys alone through xdotool ---

class Keys {
 public:
  bool Press(const QStringList& keys) { return Xdotool(QStringList{"key", "--delay", "40"} + keys); }
  bool Type(const QString& text) { return Xdotool({"type", "--delay", "20", text}); }
  std::optional<QString> WindowNamed(const QString& name, int timeout_ms) {
    std::optional<QString> found;
    Await(
        [&] {
          found = RunProgram("xdotool", {"search", "--onlyvisible", "--name", name});
          return found && !found->trimmed().isEmpty();
        },
        timeout_ms);
    if (!found || found->trimmed().isEmpty()) return std::nullopt;
    return found->trimmed().section('\n', 0, 0);
  }
  bool Activate(const QString& window) { return Xdotool({"windowactivate", "--sync", window}); }

 private:
  static bool Xdotool(const QStringList& arguments) { return RunProgram("xdotool", arguments).has_value(); }
};

// The text of the main story, a paragraph a line, as python-docx reads it.
std::optional<QString> DocumentText(const std::filesystem::path& file) {
  const char* script =
      "import sys, docx\n"
      "from docx.oxml.ns import qn\n"
      "body = docx.Document(sys.argv[1]).element.body\n"
      "for p in body.iter(qn('w:p')):\n"
      "    print(''.join(t.text or '' for t in p.iter(qn('w:t'))))\n";
  for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    if (auto text = RunProgram(python, {"-c", script, QString::fromStdString(file.string())})) return text;
  }
  return std::nullopt;
}

TEST(KeyboardOnly, FromTheWelcomeStepToASavedDocxThatHoldsEveryAnswer) {
  if (!OnX11()) GTEST_SKIP() << "needs an X display (run under with_openbox.sh)";
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  const QString program = QStringLiteral(DOLMET_PROGRAM);
  ASSERT_TRUE(std::filesystem::exists(program.toStdString())) << program.toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path saved = std::filesystem::path(folder.path().toStdString()) / "note.docx";

  QProcess dolmet;
  dolmet.start(program, {});
  ASSERT_TRUE(dolmet.waitForStarted(5000));
  Keys keys;
  const auto settle = [] { QThread::msleep(300); };
  const std::optional<QString> main = keys.WindowNamed(QString::fromUtf8("Формирование пояснительной записки"), 30000);
  ASSERT_TRUE(main) << "the main window did not appear";
  ASSERT_TRUE(keys.Activate(*main));
  settle();
  // Step 1: the window gives "Далее" the focus when it becomes active.
  ASSERT_TRUE(keys.Press({"Return"}));
  settle();
  // Step 2: the first row has the focus; type each answer, Tab to the next
  // row and on to "Далее".
  std::vector<QString> answers;
  for (int row = 1; row <= 10; ++row) {
    answers.push_back(QStringLiteral("Answer%1 row").arg(row));
    if (row > 1) {
      ASSERT_TRUE(keys.Press({"Tab"}));
    }
    ASSERT_TRUE(keys.Type(answers.back()));
  }
  ASSERT_TRUE(keys.Press({"Tab", "Return"}));
  settle();
  // Steps 3 to 17: into the options, the second one, out to "Далее".
  for (int16_t step = 3; step <= 17; ++step) {
    answers.push_back(QString::fromStdU16String(content::StepContentOf(step).Phrases[1]));
    ASSERT_TRUE(keys.Press({"Tab", "Down", "Tab", "Return"}));
    settle();
  }
  // Step 18 hands the document over to its window.
  ASSERT_TRUE(keys.Press({"Return"}));
  const std::optional<QString> document = keys.WindowNamed(QString::fromUtf8("Документ1"), 30000);
  ASSERT_TRUE(document) << "the document window did not appear";
  ASSERT_TRUE(keys.Activate(*document));
  settle();
  ASSERT_TRUE(keys.Press({"ctrl+s"}));
  // Keys go to the window that has the X focus: each new window is waited
  // for and activated before it is typed into.
  const std::optional<QString> dialog = keys.WindowNamed(QString::fromUtf8("^Сохранение документа$"), 10000);
  ASSERT_TRUE(dialog) << "no Save As dialog";
  ASSERT_TRUE(keys.Activate(*dialog));
  ASSERT_TRUE(keys.Press({"ctrl+a"}));
  ASSERT_TRUE(keys.Type(QString::fromStdString(saved.string())));
  ASSERT_TRUE(keys.Press({"Return"}));
  // "Документ сохранён …": No (Esc), do not open it elsewhere; then close the window.
  const std::optional<QString> question = keys.WindowNamed(QStringLiteral("^Dolmet$"), 10000);
  ASSERT_TRUE(question) << "no question after the save";
  ASSERT_TRUE(keys.Activate(*question));
  ASSERT_TRUE(keys.Press({"Escape"}));
  settle();
  ASSERT_TRUE(keys.Activate(*document));
  ASSERT_TRUE(keys.Press({"ctrl+w"}));
  const bool ended = dolmet.waitForFinished(15000);
  if (!ended) dolmet.kill();
  EXPECT_TRUE(ended) << "the program did not end when its last window was closed";
  EXPECT_EQ(dolmet.exitCode(), 0);

  ASSERT_TRUE(std::filesystem::exists(saved)) << "nothing was saved";
  const std::optional<QString> text = DocumentText(saved);
  ASSERT_TRUE(text) << "python3-docx could not read the saved document";
  for (const QString& answer : answers) {
    EXPECT_TRUE(text->contains(answer)) << "missing: " << answer.toStdString();
  }
}

// What a killed run left of a conversion goes while the program starts; a folder another run
// holds stays. The removal runs beside the start-up, in a thread of the real program.
TEST(ProgramStart, RemovesWhatAKilledRunsConversionLeftAndKeepsWhatARunHolds) {
  if (!OnX11()) GTEST_SKIP() << "needs an X display (run under with_openbox.sh)";
  const QString program = QStringLiteral(DOLMET_PROGRAM);
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::filesystem::path temporary(root.path().toStdString());
  const std::filesystem::path left = temporary / "dolmet-convert-left";
  const std::filesystem::path held = temporary / "dolmet-convert-held";
  for (const auto& folder : {left, held}) {
    std::filesystem::create_directory(folder);
    std::FILE* lock = std::fopen((folder / "lock").c_str(), "w");
    ASSERT_NE(lock, nullptr);
    std::fclose(lock);
  }
  const int holding = open((held / "lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holding, 0);
  ASSERT_EQ(flock(holding, LOCK_EX | LOCK_NB), 0);

  QProcess dolmet;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", root.path());
  dolmet.setProcessEnvironment(environment);
  dolmet.start(program, {});
  ASSERT_TRUE(dolmet.waitForStarted(5000));
  EXPECT_TRUE(Await([&] { return !std::filesystem::exists(left); }, 20000)) << "the leftover folder stayed";
  EXPECT_TRUE(std::filesystem::exists(held / "lock")) << "a held folder was removed";
  dolmet.kill();
  dolmet.waitForFinished(5000);
  close(holding);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
