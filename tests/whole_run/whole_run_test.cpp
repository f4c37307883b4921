// A whole run as a student makes it: the program with the real engine and a
// copy of the shipped template, the wizard driven from the welcome step to
// "Просмотр" on the headless forms view, the finished document in the
// engine's own window (a Qt widget, offscreen), saved through that window's
// Save As, and the .docx judged by LibreOffice.
//
// The run is made once per process; each test looks at one side of it. Two
// more runs with the same answers: one that leaves step 18 by the close box,
// and one on the Qt view's real windows, driven by mouse and keys. With
// DOLMET_WHOLE_RUN_OUTPUT set, everything (the .docx, its text, the PDF and
// the page pictures) is kept in that folder for a person to look at.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "content/placeholders.h"
#include "content/step_content.h"
#include "document/word_instance.h"
#include "main_window/main_window.h"
#include "platform/automation/registry.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/forms/program.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/screen.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/register.h"
#include "platform/word/server/show_document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/install_document_windows.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/window_services.h"
#include "tests/support/bounded_child.h"
#include "tests/support/no_department_template.h"
#include "tests/support/temporary_folder.h"
#include "tests/whole_run/hostile_templates.h"
#include "tests/whole_run/note_text.h"
#include "tests/whole_run/package_check.h"
#include "tests/whole_run/peer_tools.h"
#include "tests/whole_run/xhtml_blocks.h"
#include "wizard/next_step.h"

namespace whole_run {
namespace {

namespace fs = std::filesystem;
using word::view::Answer;

// --- what the student types and chooses ---

// Cyrillic, doubled and edge spaces, carets (Word's own codes, which must
// arrive as typed) and guillemets.
const std::u16string kTyped[content::kTitlePageRows] = {
    u"Московский ^ университет",
    u" кафедра  философии ",
    u"Учёт ^p успеваемости «Зачётка»",
    u"Д.Д. Бурмасов",
    u"Г.Г. Жевлаков",
    u"Т.Т. Корбусов",
    u"Л.Л. Фарутин",
    u"Е.А. Мозглин",
    u"Санкт-Петербург",
    u"2026",
};

// The option chosen on each choice step (0: none). Step 9 is left unchosen;
// the three chapter headings are different options of their lists.
const std::map<int, int16_t> kChosen = {{3, 3},  {4, 1},  {5, 2},  {6, 1},  {7, 2},  {8, 1},  {9, 0}, {10, 1},
                                        {11, 2}, {12, 1}, {13, 3}, {14, 4}, {15, 3}, {16, 2}, {17, 1}};
constexpr int kUnchosenStep = 9;

// --- the dialogs of the document window, answered by the test ---

class Chooser : public word::view::FileChooser {
 public:
  explicit Chooser(fs::path answer) : answer_(std::move(answer)) {}
  std::optional<fs::path> ChooseSavePath(QWidget*, const fs::path& suggested) override {
    suggestions.push_back(suggested);
    return answer_;
  }
  // The PDF export and the print dialog, beside the saved note: "Документ1.pdf" and a PDF
  // printer's "Документ1 (печать).pdf".
  std::optional<fs::path> ChoosePdfPath(QWidget*, const fs::path&) override { return PdfPath(); }
  bool ChoosePrinter(QWidget*, QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PrintedPath().string()));
    return true;
  }
  fs::path PdfPath() const { return fs::path(answer_).replace_extension(".pdf"); }
  fs::path PrintedPath() const { return answer_.parent_path() / (answer_.stem().string() + " (печать).pdf"); }
  std::vector<fs::path> suggestions;

 private:
  fs::path answer_;
};

class Prompter : public word::view::Prompter {
 public:
  Answer AskYesNoCancel(QWidget*, const std::u16string& question) override {
    three_way_questions.push_back(question);
    return Answer::kCancel;  // a question on close would keep the window: the test sees it
  }
  bool AskYesNo(QWidget*, const std::u16string& question) override {
    yes_no_questions.push_back(question);
    return false;  // not opened in another program
  }
  void ShowError(QWidget*, const std::u16string& message) override { errors.push_back(message); }
  void ShowInformation(QWidget*, const std::u16string& message) override { information.push_back(message); }
  std::vector<std::u16string> three_way_questions, yes_no_questions, errors, information;
};

class Opener : public word::view::FileOpener {
 public:
  bool CanOpen(const fs::path&) override { return true; }
  bool Open(const fs::path& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<fs::path> opened;
};

// --- the run ---

struct FileRecord {
  std::string bytes;
  fs::file_time_type modified;
};

std::map<std::string, FileRecord> FilesBelow(const fs::path& root) {
  std::map<std::string, FileRecord> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).string()] = {ReadBytes(entry.path()), entry.last_write_time()};
    }
  }
  return files;
}

struct RunRecord {
  RunRecord() = default;
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // The run's folder when it is not kept; it goes with the record.
  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  bool keep = false;        // DOLMET_WHOLE_RUN_OUTPUT names the folder
  fs::path folder;          // everything of the run below it
  fs::path program_folder;  // App.Path: holds templates/template1.doc
  fs::path template_file;
  fs::path save_folder;
  fs::path saved_file;
  FileRecord template_before, template_after;
  std::map<std::string, FileRecord> program_files_before, program_files_after;

  // What each of the 25 calls is meant to write, in their order.
  std::vector<Replacement> replacements;
  std::map<int, std::u16string> chosen;  // step -> caption ("" for none)

  // The wizard.
  bool reached_final_step = false;
  std::u16string final_button;
  std::vector<std::u16string> message_boxes;  // their prompts
  int exit_status = -1;
  bool main_window_gone = false;  // the reference cleared (EndWizard does that)
  bool main_window_loaded = true;
  bool word_visible = false;
  int loaded_forms = -1;

  // The document window.
  int windows_shown = 0;
  bool window_visible = false;
  std::u16string title_shown, title_saved;
  long selection_start = -1;
  int scroll_position = -1;
  std::vector<fs::path> suggestions;
  std::vector<std::u16string> save_errors, yes_no_questions, close_questions;
  std::vector<fs::path> save_folder_files;
  int windows_after_close = -1;
  int run_until_closed = -1;
  bool loop_ended_by_watchdog = false;
  std::u16string window_text;
  std::vector<std::u16string> window_headings;  // first-level headings as the window draws them

  // F9 in the window before Save As, from then on held to `bound` when one is given.
  bool press_f9 = false;
  std::optional<dolmet::testing::Budget> bound;
  std::vector<std::u16string> contents_errors;

  // Called as each part of the run begins, with its name (start-up, the steps, each of
  // `window_actions`, Save As; "" once the run is over): a test can hold each part to its
  // own bound there.
  std::function<void(const std::string&)> next_part;
  // Done in the window before Save As, in order; what each told the student is kept.
  std::vector<std::pair<std::string, std::function<void(word::view::DocumentWindow&)>>> window_actions;
  std::map<std::string, std::vector<std::u16string>> action_errors;

  std::string failure;  // why the run stopped early
};

void ResetProgramState() {
  forms::EndProgram(0);
  forms::ResetProgram();
  automation::UnregisterClass(u"Word.Application");
  word::server::SetShowDocumentHandler({});
  modMain::frmMain = nullptr;
  modMain::frmSplash = nullptr;
  modMain::objWord = nullptr;
  modMain::intStep = 0;
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The folder DOLMET_WHOLE_RUN_OUTPUT names, kept for a person to look at; else a temporary
// one, held by `scratch`.
fs::path MakeRunFolder(const std::string& name, bool& kept,
                       std::unique_ptr<dolmet::testing::TemporaryFolder>& scratch) {
  if (const char* keep = std::getenv("DOLMET_WHOLE_RUN_OUTPUT"); keep && *keep) {
    kept = true;
    fs::path folder = fs::absolute(keep) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }
  scratch = std::make_unique<dolmet::testing::TemporaryFolder>("whole-run");
  return scratch->path();
}

// How the student leaves step 18, and on which windows the wizard runs.
enum class Ending { kPreview, kCloseBox };
enum class Front { kHeadless, kQt };

// The student's hands: the headless view's synthetic input, or mouse clicks
// and key strokes on the widgets of the Qt view.
class User {
 public:
  virtual ~User() = default;
  virtual void Click(forms::Control& control) = 0;
  virtual void Type(forms::TextBox& box, const std::u16string& text) = 0;
  virtual void Select(forms::OptionButton& option) = 0;
  virtual void CloseBox(forms::Form& form) = 0;
  // The prompts of the message boxes shown so far.
  virtual std::vector<std::u16string> MessageBoxes() const = 0;
};

class HeadlessUser : public User {
 public:
  HeadlessUser() { view_.SetScreenSize(19200, 14400); }
  void Click(forms::Control& control) override { view_.Click(control); }
  void Type(forms::TextBox& box, const std::u16string& text) override { view_.Type(box, text); }
  void Select(forms::OptionButton& option) override { view_.Select(option); }
  void CloseBox(forms::Form& form) override { view_.RequestClose(form); }
  std::vector<std::u16string> MessageBoxes() const override {
    std::vector<std::u16string> prompts;
    for (const auto& box : view_.MessageBoxes()) prompts.push_back(box.prompt);
    return prompts;
  }

 private:
  forms::headless::HeadlessView view_;
};

class QtUser : public User {
 public:
  QtUser() {
    forms::SetView(&view_);
    // No box is expected; one that comes is noted and answered, so that the
    // run goes on to its end and the test can say what it was.
    QObject::connect(&boxes_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      prompts_.push_back(box->text().toStdU16String());
      QAbstractButton* button = box->defaultButton();
      if (!button) button = box->buttons().value(0);
      if (button) button->click();
    });
    boxes_.start(100);
  }
  ~QtUser() override { forms::SetView(nullptr); }
  void Click(forms::Control& control) override { QTest::mouseClick(Widget(control), Qt::LeftButton); }
  // Key by key, as a keyboard with a Russian layout delivers them (QTest's
  // own keyClicks knows only ASCII).
  void Type(forms::TextBox& box, const std::u16string& text) override {
    QWidget* widget = Widget(box);
    for (char16_t ch : text) {
      const QString typed(QChar{ch});
      const int key = QChar(ch).toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
      QApplication::sendEvent(widget, &release);
    }
  }
  void Select(forms::OptionButton& option) override {
    // On the round mark, where a click always lands on the button.
    QWidget* widget = Widget(option);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
  }
  void CloseBox(forms::Form& form) override {
    if (QWidget* window = view_.WindowOf(form)) window->close();
  }
  std::vector<std::u16string> MessageBoxes() const override { return prompts_; }

 private:
  QWidget* Widget(forms::Control& control) {
    QWidget* widget = view_.WidgetOf(control);
    if (!widget) throw std::logic_error("a control without a widget");
    return widget;
  }

  forms::qt::QtView view_;
  QTimer boxes_;
  std::vector<std::u16string> prompts_;
};

// Steps 1 to 18 with the chosen answers, then the way out of step 18.
// False, with run.failure saying why, when the wizard went astray.
bool AnswerEveryStep(RunRecord& run, User& user, Ending ending) {
  auto window = []() -> dolmet::frmMain& { return *modMain::frmMain; };
  user.Click(window().cmdNext);  // the welcome step
  if (modMain::intStep != 2) {
    run.failure = "step 2 did not follow step 1";
    return false;
  }
  for (int16_t row = 1; row <= 10; ++row) user.Type(window().txtValue(row), kTyped[row - 1]);
  user.Click(window().cmdNext);
  for (size_t row = 0; row < content::kTitlePageRows; ++row) {
    run.replacements.push_back({content::TitlePagePlaceholders()[row].Text, kTyped[row]});
  }
  for (int step = content::kFirstChoiceStep; step <= content::kLastChoiceStep; ++step) {
    if (modMain::intStep != step || !user.MessageBoxes().empty()) {
      run.failure = "step " + std::to_string(step) + " expected, " + std::to_string(modMain::intStep) + " on screen";
      return false;
    }
    const int16_t option = kChosen.at(step);
    std::u16string caption;
    if (option != 0) {
      caption = window().optIntroduction(option).Caption();
      user.Select(window().optIntroduction(option));
    }
    run.chosen[step] = caption;
    const content::Placeholder& placeholder = content::ChoiceStepPlaceholder(static_cast<rt::Integer>(step));
    const bool phrase = placeholder.Form == content::ReplacementForm::kPhrase;
    run.replacements.push_back({placeholder.Text, caption.empty() || !phrase ? caption : caption + u"\r"});
    user.Click(window().cmdNext);
  }
  run.reached_final_step = modMain::intStep == 18;
  if (!run.reached_final_step) {
    run.failure = "step 18 not reached";
    return false;
  }
  run.final_button = window().cmdNext.Caption();
  if (ending == Ending::kCloseBox) {
    user.CloseBox(window());
  } else {
    user.Click(window().cmdNext);  // "Просмотр": the hand-over
  }
  return true;
}

std::string FolderName(Ending ending, Front front) {
  if (front == Front::kQt) return "qt-windows";
  return ending == Ending::kPreview ? "preview" : "close-box";
}

// Drives the program through one whole run; stops at the first thing that
// makes going on pointless, saying why in run.failure.
void Drive(RunRecord& run, Ending ending, Front front, const fs::path& template_source = DOLMET_TEMPLATE_FILE,
           const std::string& folder_name = {}) {
  run.folder = MakeRunFolder(folder_name.empty() ? FolderName(ending, front) : folder_name, run.keep, run.scratch);
  // A program folder with Cyrillic and a space in it, as on a student's desktop.
  run.program_folder = run.folder / u8"Программа Dolmet";
  run.template_file = run.program_folder / "templates" / "template1.doc";
  fs::create_directories(run.template_file.parent_path());
  fs::copy_file(template_source, run.template_file);
  // An old date: a rewrite in the same second would still show.
  fs::last_write_time(run.template_file, fs::last_write_time(run.template_file) - std::chrono::hours(24 * 400));
  run.template_before = {ReadBytes(run.template_file), fs::last_write_time(run.template_file)};
  run.program_files_before = FilesBelow(run.program_folder);
  run.save_folder = run.folder / u8"Мои документы";
  fs::create_directories(run.save_folder);

  auto chooser = std::make_shared<Chooser>(run.save_folder / u8"Документ1.docx");
  auto prompter = std::make_shared<Prompter>();
  auto opener = std::make_shared<Opener>();

  std::unique_ptr<User> user;
  if (front == Front::kQt) {
    user = std::make_unique<QtUser>();
  } else {
    user = std::make_unique<HeadlessUser>();
  }
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(rt::FromUtf8(run.program_folder.string()));
  forms::App.SetTitle(u"Dolmet");
  forms::App.SetVersion(1, 0, 0);
  word::server::RegisterWordApplication();
  word::view::SetProgramName(u"Dolmet");
  word::view::InstallDocumentWindows(word::view::WindowServices{chooser, prompter, opener});

  struct Cleanup {
    ~Cleanup() { ResetProgramState(); }
  } cleanup;

  auto ready = [] { return modMain::frmMain && modMain::intStep == 1 && !modMain::frmSplash; };
  if (front == Front::kQt) {
    // As the entry point runs it: Main, then the toolkit's loop, in which the
    // student works once the main window is up.
    QTimer poll, watchdog;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!ready()) return;
      poll.stop();
      if (!AnswerEveryStep(run, *user, ending)) forms::EndProgram(2);
    });
    QObject::connect(&watchdog, &QTimer::timeout, [&run] {
      run.failure = "the wizard did not end in time";
      forms::EndProgram(3);
    });
    poll.start(20);
    watchdog.setSingleShot(true);
    watchdog.start(60000);
    run.exit_status = forms::RunProgram(modMain::Main);
    if (!run.failure.empty()) return;
    if (!run.reached_final_step) {
      run.failure = "the wizard ended before step 18 (status " + std::to_string(run.exit_status) + ")";
      for (const auto& prompt : user->MessageBoxes()) run.failure += "\n" + rt::ToUtf8(prompt);
      return;
    }
  } else {
    if (run.next_part) run.next_part("start-up");
    const int started = forms::RunProgram(modMain::Main);
    if (started != 0 || !ready()) {
      run.message_boxes = user->MessageBoxes();
      run.failure = "start-up did not reach step 1 (status " + std::to_string(started) + ")";
      for (const auto& prompt : user->MessageBoxes()) run.failure += "\n" + rt::ToUtf8(prompt);
      return;
    }
    if (run.next_part) run.next_part("the steps and the hand-over");
    if (!AnswerEveryStep(run, *user, ending)) return;
    run.exit_status = forms::ExitStatus();
  }
  Settle();
  run.message_boxes = user->MessageBoxes();
  run.main_window_gone = modMain::frmMain == nullptr;
  run.main_window_loaded = modMain::frmMain && modMain::frmMain->IsLoaded();
  run.word_visible = modMain::objWord && modMain::objWord->Get(u"Visible").AsBoolean();
  run.loaded_forms = forms::LoadedFormCount();

  std::vector<word::view::DocumentWindow*> windows = word::view::OpenDocumentWindows();
  run.windows_shown = static_cast<int>(windows.size());
  if (ending == Ending::kCloseBox) {
    for (word::view::DocumentWindow* left : windows) delete left;
    run.template_after = {ReadBytes(run.template_file), fs::last_write_time(run.template_file)};
    run.program_files_after = FilesBelow(run.program_folder);
    for (const auto& entry : fs::directory_iterator(run.save_folder)) run.save_folder_files.push_back(entry.path());
    return;
  }
  if (windows.size() != 1) {
    run.failure = std::to_string(windows.size()) + " document windows after the hand-over";
    return;
  }
  word::view::DocumentWindow* shown = windows[0];
  run.window_visible = shown->isVisible();
  run.title_shown = shown->windowTitle().toStdU16String();
  run.window_text = shown->TextDocument()->toPlainText().toStdU16String();
  for (QTextBlock block = shown->TextDocument()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 1) run.window_headings.push_back(block.text().toStdU16String());
  }
  run.selection_start = shown->Document().SelectionStart();
  run.scroll_position = shown->ScrollArea()->verticalScrollBar()->value();
  // For a person: the window as the student first sees it, and its whole sheet.
  if (run.keep) {
    shown->grab().save(QString::fromStdString((run.folder / "window.png").string()));
    shown->Page()->grab().save(QString::fromStdString((run.folder / "sheet.png").string()));
  }

  // What the student does next happens in the loop the entry point runs once
  // the wizard is gone: "Сохранить как…" from the menu, then the close box.
  QPointer<word::view::DocumentWindow> guarded(shown);
  QTimer::singleShot(0, [&run, guarded, chooser, prompter] {
    if (!guarded) return;
    if (run.press_f9) {
      if (run.bound) dolmet::testing::Bound(*run.bound);
      guarded->UpdateContentsAction()->trigger();
      run.contents_errors = prompter->errors;
      prompter->errors.clear();
    }
    for (const auto& [name, action] : run.window_actions) {
      if (run.next_part) run.next_part(name);
      action(*guarded);
      run.action_errors[name] = prompter->errors;
      prompter->errors.clear();
    }
    if (run.next_part) run.next_part("Save As");
    guarded->SaveAsAction()->trigger();
    if (run.next_part) run.next_part("");
    run.suggestions = chooser->suggestions;
    run.save_errors = prompter->errors;
    run.yes_no_questions = prompter->yes_no_questions;
    run.title_saved = guarded->windowTitle().toStdU16String();
    for (const auto& entry : fs::directory_iterator(run.save_folder)) run.save_folder_files.push_back(entry.path());
    // Saved just now: closing asks nothing, and with the last window the loop ends.
    guarded->close();
    run.close_questions = prompter->three_way_questions;
    run.windows_after_close = word::view::OpenWindowCount();
  });
  // Should the window stay open, the loop must still end.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&run] {
    run.loop_ended_by_watchdog = true;
    for (word::view::DocumentWindow* left : word::view::OpenDocumentWindows()) delete left;
  });
  watchdog.start(30000);
  run.run_until_closed = word::view::RunUntilDocumentWindowsClosed();
  watchdog.stop();
  run.saved_file = run.save_folder / u8"Документ1.docx";

  run.template_after = {ReadBytes(run.template_file), fs::last_write_time(run.template_file)};
  run.program_files_after = FilesBelow(run.program_folder);
}

// A run is made once, on first use, and kept for every test that looks at it.
std::unique_ptr<const RunRecord> Driven(Ending ending, Front front) {
  auto made = std::make_unique<RunRecord>();
  Drive(*made, ending, front);
  return made;
}

const RunRecord& TheRun() {
  static const auto run = Driven(Ending::kPreview, Front::kHeadless);
  return *run;
}

// The same answers, but the student closes the window at step 18.
const RunRecord& TheClosedRun() {
  static const auto run = Driven(Ending::kCloseBox, Front::kHeadless);
  return *run;
}

// The same answers on the Qt view's real windows, run the way the entry point
// runs the program: the toolkit's loop, then the document window's.
const RunRecord& TheQtRun() {
  static const auto run = Driven(Ending::kPreview, Front::kQt);
  return *run;
}

// --- what LibreOffice makes of it ---

struct Peer {
  std::optional<fs::path> soffice;
  std::string failure;
  Lines note;      // the saved document, one paragraph a line
  Lines original;  // the template, the same way
  fs::path pdf;
  std::vector<fs::path> pages;  // page-1.png …
  Lines first_page, pdf_text;
  std::vector<Block> note_blocks, original_blocks;  // the same two as XHTML
};

const Peer& ThePeer() {
  static const std::unique_ptr<Peer> peer = [] {
    auto p = std::make_unique<Peer>();
    const RunRecord& run = TheRun();
    p->soffice = FindProgram("soffice");
    if (!p->soffice) return p;
    if (!fs::exists(run.saved_file)) {
      p->failure = "no saved document";
      return p;
    }
    const fs::path work = run.folder / "peer";
    fs::create_directories(work);
    // The template goes by its content; a .docx name spares LibreOffice the guess.
    const fs::path template_copy = work / "template1.docx";
    fs::copy_file(run.template_file, template_copy, fs::copy_options::overwrite_existing);
    const fs::path profile = work / "profile";
    p->failure = ConvertWithLibreOffice(*p->soffice, {run.saved_file, template_copy}, "txt:Text (encoded):UTF8",
                                        work / "txt", profile);
    if (!p->failure.empty()) return p;
    p->note = ReadLines(work / "txt" / u8"Документ1.txt");
    p->original = ReadLines(work / "txt" / "template1.txt");
    p->failure = ConvertWithLibreOffice(*p->soffice, {run.saved_file, template_copy}, "html:XHTML Writer File:UTF8",
                                        work / "xhtml", profile);
    if (!p->failure.empty()) return p;
    try {
      p->note_blocks = ReadXhtmlBlocks(work / "xhtml" / u8"Документ1.html");
      p->original_blocks = ReadXhtmlBlocks(work / "xhtml" / "template1.html");
    } catch (const std::exception& error) {
      p->failure = error.what();
      return p;
    }
    p->failure = ConvertWithLibreOffice(*p->soffice, {run.saved_file}, "pdf", work / "pdf", profile);
    if (!p->failure.empty()) return p;
    p->pdf = work / "pdf" / u8"Документ1.pdf";
    const fs::path log = work / "poppler.log";
    if (!RunCommand("pdftoppm -png -r 60 -f 1 -l 4 " + Quoted(p->pdf) + " " + Quoted(work / "page"), log) ||
        !RunCommand("pdftotext -layout -f 1 -l 1 " + Quoted(p->pdf) + " " + Quoted(work / "page-1.txt"), log) ||
        !RunCommand("pdftotext -layout " + Quoted(p->pdf) + " " + Quoted(work / "pdf.txt"), log)) {
      p->failure = "poppler: " + ReadBytes(log);
      return p;
    }
    for (const auto& entry : fs::directory_iterator(work)) {
      if (entry.path().extension() == ".png") p->pages.push_back(entry.path());
    }
    std::sort(p->pages.begin(), p->pages.end());
    p->first_page = ReadLines(work / "page-1.txt");
    p->pdf_text = ReadLines(work / "pdf.txt");
    return p;
  }();
  return *peer;
}

#define REQUIRE_RUN(run)           \
  const RunRecord& run = TheRun(); \
  ASSERT_EQ(run.failure, "")

#define REQUIRE_PEER(peer)                                                     \
  REQUIRE_RUN(run_for_peer);                                                   \
  const Peer& peer = ThePeer();                                                \
  if (!peer.soffice) GTEST_SKIP() << "LibreOffice (soffice) is not installed"; \
  ASSERT_EQ(peer.failure, "")

std::string U8(const std::u16string& text) { return rt::ToUtf8(text); }

std::string Show(const Lines& lines) {
  std::string shown;
  for (size_t i = 0; i < lines.size(); ++i) shown += std::to_string(i + 1) + ": " + U8(lines[i]) + "\n";
  return shown;
}

// --- the wizard and the window ---

TEST(WholeRun, TheHandOverShowsTheDocumentWindowAndClosesTheWizard) {
  REQUIRE_RUN(run);
  EXPECT_EQ(run.final_button, u"Просмотр");
  EXPECT_TRUE(run.message_boxes.empty()) << U8(run.message_boxes.empty() ? u"" : run.message_boxes[0]);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.main_window_gone);
  EXPECT_FALSE(run.main_window_loaded);
  EXPECT_EQ(run.loaded_forms, 0);
  EXPECT_TRUE(run.word_visible);
  EXPECT_EQ(run.windows_shown, 1);
  EXPECT_TRUE(run.window_visible);
  EXPECT_EQ(run.title_shown, u"Документ1 - Dolmet");
  // At the very start, the top of the first page in view.
  EXPECT_EQ(run.selection_start, 0);
  EXPECT_EQ(run.scroll_position, 0);
  // It shows the finished working document, not the template or a blank one.
  EXPECT_NE(run.window_text.find(kTyped[0]), std::u16string::npos);
  EXPECT_NE(run.window_text.find(run.chosen.at(3)), std::u16string::npos);
  EXPECT_NE(run.window_text.find(run.chosen.at(17)), std::u16string::npos);
  EXPECT_FALSE(FindWholeWord(run.window_text, content::ChoiceStepPlaceholder(3).Text));
  // The chapters' headings are drawn as headings (after their numbers).
  for (int step = 14; step <= 16; ++step) {
    const std::u16string& heading = run.chosen.at(step);
    EXPECT_TRUE(std::any_of(run.window_headings.begin(), run.window_headings.end(), [&](const std::u16string& drawn) {
      return drawn.ends_with(heading);
    })) << U8(heading);
  }
}

TEST(WholeRun, SaveAsWritesOneDocxWhereTheStudentChose) {
  REQUIRE_RUN(run);
  ASSERT_EQ(run.suggestions.size(), 1u);
  EXPECT_EQ(run.suggestions[0].filename(), fs::path(u8"Документ1.docx"));
  EXPECT_TRUE(run.save_errors.empty()) << U8(run.save_errors.empty() ? u"" : run.save_errors[0]);
  // Written beside and renamed: nothing else is left in the folder.
  ASSERT_EQ(run.save_folder_files, std::vector<fs::path>{run.saved_file});
  EXPECT_GT(fs::file_size(run.saved_file), 1000u);
  EXPECT_TRUE(ReadBytes(run.saved_file).starts_with("PK"));
  ASSERT_EQ(run.yes_no_questions.size(), 1u);  // the offer to open the file
  EXPECT_NE(run.yes_no_questions[0].find(u"Документ1.docx"), std::u16string::npos);
  EXPECT_EQ(run.title_saved, u"Документ1.docx - Dolmet");
  // Saved: the window closes without a question, and with it the process may end.
  EXPECT_TRUE(run.close_questions.empty()) << U8(run.close_questions.empty() ? u"" : run.close_questions[0]);
  EXPECT_EQ(run.windows_after_close, 0);
  EXPECT_EQ(run.run_until_closed, 0);
  EXPECT_FALSE(run.loop_ended_by_watchdog);
}

TEST(WholeRun, TheSavedPackageIsWholeAsWordReadsIt) {
  REQUIRE_RUN(run);
  std::string problems;
  for (const std::string& problem : PackageProblems(run.saved_file)) problems += problem + "\n";
  EXPECT_EQ(problems, "");
  // The template's parts and relationships are sound as well.
  problems.clear();
  for (const std::string& problem : PackageProblems(DOLMET_TEMPLATE_FILE, ZipCheck::kReadable))
    problems += problem + "\n";
  EXPECT_EQ(problems, "");
}

// The shipped template must pass a strict reader's consistency check too (libzip's
// ZIP_CHECKCONS): a packer whose local headers disagree with the central directory
// gives a file unzip and the engine read but stricter readers refuse.
TEST(WholeRun, TheShippedTemplateIsAConsistentZip) {
  std::string problems;
  for (const std::string& problem : PackageProblems(DOLMET_TEMPLATE_FILE)) problems += problem + "\n";
  EXPECT_EQ(problems, "");
}

TEST(WholeRun, TheTemplateFileIsOnlyRead) {
  REQUIRE_RUN(run);
  EXPECT_TRUE(run.template_after.bytes == run.template_before.bytes);
  EXPECT_EQ(run.template_after.modified, run.template_before.modified);
  // And the program wrote nothing of its own beside it.
  std::vector<std::string> before, after;
  for (const auto& [name, record] : run.program_files_before) before.push_back(name);
  for (const auto& [name, record] : run.program_files_after) after.push_back(name);
  EXPECT_EQ(after, before);
}

TEST(WholeRun, ClosingTheWindowAtStep18AsksNothingShowsNothingAndWritesNothing) {
  const RunRecord& run = TheClosedRun();
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.message_boxes.empty()) << U8(run.message_boxes.empty() ? u"" : run.message_boxes[0]);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_FALSE(run.main_window_loaded);
  EXPECT_EQ(run.loaded_forms, 0);
  EXPECT_FALSE(run.word_visible);
  EXPECT_EQ(run.windows_shown, 0);
  EXPECT_TRUE(run.save_folder_files.empty());
  EXPECT_TRUE(run.template_after.bytes == run.template_before.bytes);
  EXPECT_EQ(run.template_after.modified, run.template_before.modified);
  EXPECT_EQ(run.program_files_after.size(), run.program_files_before.size());
}

TEST(WholeRun, OnTheQtWindowsTheSameAnswersSaveTheSameNote) {
  const RunRecord& qt = TheQtRun();
  ASSERT_EQ(qt.failure, "");
  EXPECT_TRUE(qt.message_boxes.empty()) << U8(qt.message_boxes.empty() ? u"" : qt.message_boxes[0]);
  EXPECT_EQ(qt.exit_status, 0);
  EXPECT_TRUE(qt.main_window_gone);
  EXPECT_EQ(qt.loaded_forms, 0);
  EXPECT_EQ(qt.windows_shown, 1);
  EXPECT_TRUE(qt.window_visible);
  EXPECT_EQ(qt.title_shown, u"Документ1 - Dolmet");
  EXPECT_EQ(qt.selection_start, 0);
  EXPECT_TRUE(qt.save_errors.empty()) << U8(qt.save_errors.empty() ? u"" : qt.save_errors[0]);
  EXPECT_EQ(qt.save_folder_files, std::vector<fs::path>{qt.saved_file});
  EXPECT_TRUE(qt.close_questions.empty());
  EXPECT_EQ(qt.run_until_closed, 0);
  EXPECT_FALSE(qt.loop_ended_by_watchdog);
  EXPECT_TRUE(qt.template_after.bytes == qt.template_before.bytes);
  EXPECT_EQ(qt.template_after.modified, qt.template_before.modified);

  // Typed into the line edits key by key and chosen with the mouse, the
  // answers reach the document just as on the headless view.
  const RunRecord& headless = TheRun();
  ASSERT_EQ(headless.failure, "");
  ASSERT_EQ(qt.replacements.size(), headless.replacements.size());
  for (size_t i = 0; i < qt.replacements.size(); ++i) {
    EXPECT_EQ(U8(qt.replacements[i].text), U8(headless.replacements[i].text));
  }
  const Peer& peer = ThePeer();
  if (!peer.soffice) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  ASSERT_EQ(peer.failure, "");
  const fs::path work = qt.folder / "peer";
  ASSERT_EQ(
      ConvertWithLibreOffice(*peer.soffice, {qt.saved_file}, "txt:Text (encoded):UTF8", work / "txt", work / "profile"),
      "");
  const Lines note = ReadLines(work / "txt" / u8"Документ1.txt");
  EXPECT_EQ(note, peer.note) << Show(note);
}

// --- the saved document, as LibreOffice reads it ---

TEST(WholeRun, TheNoteIsTheTemplateWithEveryAnswerInItsPlace) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  ASSERT_GT(peer.original.size(), 20u);
  std::vector<std::u16string> missing;
  const Lines expected = ExpectedNote(peer.original, run.replacements, &missing);
  EXPECT_TRUE(missing.empty()) << "the template lacks " << U8(missing.empty() ? u"" : missing[0]);
  EXPECT_EQ(peer.note, expected) << "saved:\n" << Show(peer.note) << "expected:\n" << Show(expected);
}

TEST(WholeRun, TheTitlePageHoldsEachTypedValueExactlyAsTyped) {
  REQUIRE_PEER(peer);
  // The title page comes before any phrase, so its lines keep the template's
  // numbering: each value stands in its placeholder's line, in its place,
  // carets and spaces untouched, the text around it kept.
  for (size_t row = 0; row < content::kTitlePageRows; ++row) {
    const std::u16string& placeholder = content::TitlePagePlaceholders()[row].Text;
    SCOPED_TRACE(U8(placeholder));
    std::optional<TemplateLine> in_template = FindPlaceholderLine(peer.original, placeholder);
    ASSERT_TRUE(in_template);
    const size_t line = in_template->index;
    ASSERT_LT(line, peer.note.size());
    std::u16string expected = in_template->before + kTyped[row] + in_template->after;
    // Rows that share a line (the city and the year): their values are in it too.
    for (size_t other = 0; other < content::kTitlePageRows; ++other) {
      const std::u16string& other_placeholder = content::TitlePagePlaceholders()[other].Text;
      if (std::optional<size_t> at = other == row ? std::nullopt : FindWholeWord(expected, other_placeholder)) {
        expected.replace(*at, other_placeholder.size(), kTyped[other]);
      }
    }
    EXPECT_EQ(U8(peer.note[line]), U8(expected));
  }
  EXPECT_EQ(Joined(peer.note).find(u"^^"), std::u16string::npos);
}

TEST(WholeRun, NoPlaceholderIsLeft) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  const std::u16string note = Joined(peer.note);
  std::vector<std::u16string> placeholders;
  for (const auto& p : content::TitlePagePlaceholders()) placeholders.push_back(p.Text);
  for (rt::Integer s = content::kFirstChoiceStep; s <= content::kLastChoiceStep; ++s) {
    placeholders.push_back(content::ChoiceStepPlaceholder(s).Text);
  }
  for (const std::u16string& placeholder : placeholders) {
    // The answers were picked so that none holds a placeholder word itself.
    for (const Replacement& r : run.replacements) {
      ASSERT_EQ(CountWholeWords(r.text, placeholder), 0u) << U8(r.text) << " holds " << U8(placeholder);
    }
    EXPECT_EQ(CountWholeWords(note, placeholder), 0u) << U8(placeholder) << " is left in\n" << Show(peer.note);
  }
}

TEST(WholeRun, EachPhraseIsItsOwnParagraphAndTheAnswersFollowTheStepsInOrder) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  // Different texts on every step, or the order would prove nothing.
  std::vector<std::u16string> captions;
  for (const auto& [step, caption] : run.chosen) {
    if (!caption.empty()) captions.push_back(caption);
  }
  std::sort(captions.begin(), captions.end());
  ASSERT_EQ(std::adjacent_find(captions.begin(), captions.end()), captions.end()) << "choose different phrases";
  size_t line = 0;
  for (const auto& [step, caption] : run.chosen) {
    const content::Placeholder& placeholder = content::ChoiceStepPlaceholder(static_cast<rt::Integer>(step));
    if (caption.empty() || placeholder.Form != content::ReplacementForm::kPhrase) continue;
    SCOPED_TRACE(step);
    std::optional<TemplateLine> in_template = FindPlaceholderLine(peer.original, placeholder.Text);
    ASSERT_TRUE(in_template);
    ASSERT_EQ(in_template->before, u"") << "a phrase placeholder begins its paragraph";
    std::optional<size_t> at = FindLine(peer.note, caption, line);
    ASSERT_TRUE(at) << U8(caption) << "\n" << Show(peer.note);
    // What followed the placeholder in its paragraph is the next paragraph.
    ASSERT_LT(*at + 1, peer.note.size());
    EXPECT_EQ(U8(peer.note[*at + 1]), U8(in_template->after));
    line = *at + 1;
  }
}

TEST(WholeRun, EachHeadingIsTheWholeTextOfItsChaptersHeading) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  size_t line = 0;
  for (int step = 14; step <= 16; ++step) {
    SCOPED_TRACE(step);
    const std::u16string& heading = run.chosen.at(step);
    ASSERT_FALSE(heading.empty());
    std::optional<TemplateLine> in_template =
        FindPlaceholderLine(peer.original, content::ChoiceStepPlaceholder(step).Text);
    ASSERT_TRUE(in_template);
    // The chapter's number is a list label, which the text shows in front;
    // nothing else shares the heading's paragraph.
    ASSERT_EQ(in_template->after, u"");
    ASSERT_TRUE(std::all_of(in_template->before.begin(), in_template->before.end(), [](char16_t ch) {
      return (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u' ' || ch == u'\t';
    })) << U8(in_template->before);
    std::optional<size_t> at = FindLine(peer.note, in_template->before + heading, line);
    ASSERT_TRUE(at) << U8(heading) << "\n" << Show(peer.note);
    // And the heading took no paragraph mark: the chapter goes on as in the template.
    for (size_t next = 1; next <= 2; ++next) {
      ASSERT_LT(*at + next, peer.note.size());
      ASSERT_LT(in_template->index + next, peer.original.size());
      EXPECT_EQ(U8(peer.note[*at + next]), U8(peer.original[in_template->index + next]));
    }
    line = *at + 1;
  }
}

TEST(WholeRun, EveryAnswerTakesTheLookOfItsPlaceholder) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  ASSERT_GT(peer.original_blocks.size(), 20u);
  for (size_t i = 0; i < run.replacements.size(); ++i) {
    const Replacement& r = run.replacements[i];
    if (r.text.empty()) continue;
    SCOPED_TRACE(U8(r.placeholder));
    const bool typed = i < content::kTitlePageRows;
    // The placeholder's first character in the template: its paragraph and its look.
    const Block* in_template = nullptr;
    size_t offset = 0;
    for (const Block& block : peer.original_blocks) {
      if (std::optional<size_t> at = FindWholeWord(block.text, r.placeholder)) {
        in_template = &block;
        offset = *at;
        break;
      }
    }
    ASSERT_NE(in_template, nullptr);
    const std::optional<std::u16string> look = in_template->LookAt(offset);
    ASSERT_TRUE(look);
    // The answer in the note: a phrase or heading is its paragraph's whole text.
    std::u16string answer = r.text;
    const bool phrase = answer.ends_with(u"\r");
    if (phrase) answer.pop_back();
    const Block* in_note = nullptr;
    size_t at = 0;
    for (const Block& block : peer.note_blocks) {
      const size_t found = typed ? block.text.find(answer) : (block.text == answer ? 0 : std::u16string::npos);
      if (found != std::u16string::npos) {
        in_note = &block;
        at = found;
        break;
      }
    }
    ASSERT_NE(in_note, nullptr) << U8(answer);
    // A heading stays a heading of its level, a phrase a body paragraph.
    EXPECT_EQ(U8(in_note->tag), U8(in_template->tag));
    const std::vector<std::u16string> looks = in_note->LooksOf(at, answer.size());
    ASSERT_EQ(looks.size(), 1u) << U8(answer) << " is not of one look";
    EXPECT_EQ(U8(looks[0]), U8(*look)) << U8(answer);
  }
  // The three chapter headings are the three first-level headings of the
  // template's kind, in order.
  std::vector<std::u16string> headings, template_headings;
  const Block* chapter = nullptr;
  for (const Block& block : peer.original_blocks) {
    if (FindWholeWord(block.text, content::ChoiceStepPlaceholder(14).Text)) chapter = &block;
  }
  ASSERT_NE(chapter, nullptr);
  for (const Block& block : peer.original_blocks) {
    if (block.tag == chapter->tag && block.LookAt(0) == chapter->LookAt(0)) template_headings.push_back(block.text);
  }
  for (const Block& block : peer.note_blocks) {
    if (block.tag == chapter->tag && block.LookAt(0) == chapter->LookAt(0)) headings.push_back(block.text);
  }
  EXPECT_EQ(template_headings.size(), 3u);
  EXPECT_EQ(headings, (std::vector<std::u16string>{run.chosen.at(14), run.chosen.at(15), run.chosen.at(16)}));
}

TEST(WholeRun, TheUnchosenStepLeavesNoEmptyParagraph) {
  REQUIRE_PEER(peer);
  const RunRecord& run = TheRun();
  const Lines& note = peer.note;
  // What followed the unchosen step's placeholder stands alone in its
  // paragraph, between the previous step's (moved) rest and the next step's phrase.
  std::optional<TemplateLine> unchosen =
      FindPlaceholderLine(peer.original, content::ChoiceStepPlaceholder(kUnchosenStep).Text);
  std::optional<TemplateLine> previous =
      FindPlaceholderLine(peer.original, content::ChoiceStepPlaceholder(kUnchosenStep - 1).Text);
  ASSERT_TRUE(unchosen && previous);
  ASSERT_EQ(unchosen->before, u"");
  ASSERT_FALSE(unchosen->after.empty());
  std::optional<size_t> at = FindLine(note, unchosen->after);
  ASSERT_TRUE(at) << U8(unchosen->after) << "\n" << Show(note);
  ASSERT_GE(*at, 2u);
  ASSERT_LT(*at + 1, note.size());
  EXPECT_EQ(U8(note[*at - 2]), U8(run.chosen.at(kUnchosenStep - 1)));
  EXPECT_EQ(U8(note[*at - 1]), U8(previous->after));
  EXPECT_EQ(U8(note[*at + 1]), U8(run.chosen.at(kUnchosenStep + 1)));
  // No empty paragraph anywhere the template had none.
  size_t empty_note = 0, empty_template = 0;
  for (const auto& l : note) empty_note += l.empty();
  for (const auto& l : peer.original) empty_template += l.empty();
  EXPECT_EQ(empty_note, empty_template);
  // One more paragraph for each phrase chosen, none for the step left out.
  size_t phrases = 0;
  for (const Replacement& r : run.replacements) phrases += r.text.ends_with(u"\r");
  EXPECT_EQ(phrases, 11u);
  EXPECT_EQ(note.size(), peer.original.size() + phrases);
}

TEST(WholeRun, ThePdfShowsTheTitlePageFirstAndIsDrawnPageByPage) {
  REQUIRE_PEER(peer);
  ASSERT_EQ(peer.pages.size(), 4u);
  for (const fs::path& page : peer.pages) EXPECT_GT(fs::file_size(page), 1000u) << page;
  // The title page in the template's own look: capitals come from its styles.
  const std::u16string first = Folded(Joined(peer.first_page));
  EXPECT_NE(first.find(Folded(kTyped[0])), std::u16string::npos) << U8(first);
  EXPECT_NE(first.find(Folded(u"«" + kTyped[2] + u"»")), std::u16string::npos) << U8(first);
  EXPECT_NE(first.find(Folded(kTyped[7])), std::u16string::npos) << U8(first);
  EXPECT_EQ(first.find(Folded(TheRun().chosen.at(3))), std::u16string::npos) << "the introduction begins later";
  const std::u16string all = Folded(Joined(peer.pdf_text));
  EXPECT_NE(all.find(u"введение"), std::u16string::npos);
}

// --- F9 on a template that asks too much of it ---

// What the saved note's story says: the text of its runs, joined.
std::u16string SavedText(const fs::path& saved) {
  const std::string xml = word::package::Package::ReadFile(saved).Get("word/document.xml");
  std::string text;
  for (size_t at = xml.find("<w:t"); at != std::string::npos; at = xml.find("<w:t", at + 1)) {
    const size_t open_end = xml.find('>', at);
    if (open_end == std::string::npos || (xml[at + 4] != '>' && xml[at + 4] != ' ')) continue;
    if (xml[open_end - 1] == '/') continue;
    text += xml.substr(open_end + 1, xml.find("</w:t>", open_end) - open_end - 1);
  }
  for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                          {"&gt;", ">"},
                                          {"&quot;", "\""},
                                          {"&apos;", "'"},
                                          {"&amp;", "&"}}) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, entity.size(), character);
  }
  return rt::FromUtf8(text);
}

// The first typed answer or chosen phrase (its first 40 characters) the saved note lacks, as a
// failure; empty when it holds every one.
std::string MissingAnswer(const RunRecord& run) {
  const std::u16string note = SavedText(run.saved_file);
  for (const Replacement& r : run.replacements) {
    const std::u16string answer = r.text.substr(0, r.text.find_first_of(u"\r"));
    if (!answer.empty() && note.find(answer.substr(0, 40)) == std::u16string::npos) {
      return "missing from the note: " + rt::ToUtf8(answer);
    }
  }
  return {};
}

std::string Repeated(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The student walks the whole wizard, presses F9 in the window and saves. The template
// asks the contents update for more than it builds: F9 is refused with its reason and the
// document is left as it was, all within 2 s of processor time and 500 MB from F9 on (the
// run is a child process held to that), and Save As then writes every answer.
TEST(WholeRun, F9ThatAsksTooMuchIsRefusedAndSaveAsStillWritesEveryAnswer) {
  const std::string field =
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> TOC \\o "
      "&quot;1-3&quot; \\h \\z \\u </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
      "<w:r><w:t>F9</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
  std::string headings;
  for (int i = 0; i < 2000; ++i) {
    headings += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Раздел " + std::to_string(i) +
                "</w:t></w:r></w:p>";
  }
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"299 more copies of its contents field and 2,000 headings", Repeated(field, 299) + headings},
      {"2,000 headings each holding a contents field",
       [&] {
         std::string each;
         for (int i = 0; i < 2000; ++i) {
           each += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Раздел</w:t></w:r>" +
                   field.substr(5, field.size() - 11) + "</w:p>";
         }
         return each;
       }()},
  };
  bool kept = false;
  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  const fs::path work = MakeRunFolder("f9-refused", kept, scratch);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path hostile = work / (std::string(c.name).substr(0, 3) + ".docx");
    WriteTemplateWith(hostile, TemplateEdit{c.body});
    // The process has run other wizards and Qt's threads by now: the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run_the_wizard = [&]() -> std::string {
      RunRecord run;
      run.press_f9 = true;
      run.bound = dolmet::testing::Budget{};
      Drive(run, Ending::kPreview, Front::kHeadless, hostile, "f9-run");
      if (!run.failure.empty()) return run.failure;
      if (run.contents_errors.size() != 1 ||
          !run.contents_errors[0].starts_with(u"Не удалось обновить оглавление.\n\n")) {
        return "F9 was not refused: " + std::to_string(run.contents_errors.size()) + " messages";
      }
      if (!run.save_errors.empty()) return "Save As: " + rt::ToUtf8(run.save_errors[0]);
      return MissingAnswer(run);
    };
    // The child's report is its standard error, shown should it fail; its own folder goes with it.
    EXPECT_EXIT(dolmet::testing::ExitReporting([&] {
                  const std::string report = run_the_wizard();
                  std::error_code ignored;
                  if (!kept) fs::remove_all(work, ignored);
                  return report;
                }),
                ::testing::ExitedWithCode(0), "");
  }
  std::error_code ignored;
  if (!kept) fs::remove_all(work, ignored);
}

// --- hostile templates through the whole run ---

// Holds the text it is matched against (a death test's standard error), whatever it is.
class Keeps : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit Keeps(std::string* kept) : kept_(kept) {}
  bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener*) const override {
    *kept_ = text;
    return true;
  }
  void DescribeTo(std::ostream* out) const override { *out << "anything"; }

 private:
  std::string* kept_;
};

bool IsPdf(const fs::path& file) { return ReadBytes(file).starts_with("%PDF-"); }

// What an action that made a file showed: nothing and the file, or a Russian refusal.
std::string JudgeFileAction(const std::string& action, const std::vector<std::u16string>& errors,
                            const fs::path& file) {
  if (errors.empty()) return IsPdf(file) ? "" : action + ": no PDF written";
  if (errors.size() > 1 || !errors[0].starts_with(u"Не удалось")) return action + ": " + rt::ToUtf8(errors.back());
  return {};
}

// One hostile template through the student's whole path, in a child started afresh: the
// wizard fills it and shows it in the window, then F9, the PDF export, printing to a PDF
// printer, the zoom and the last page, then Save As. Each of these parts is held to 2 s of
// processor time (SIGXCPU past it) and to 500 MB of resident memory above what the process
// held at start-up (its peak, VmHWM, read after each part; a watcher ends the child at once
// should it pass that mid-part). A template the engine must refuse ends the run at start-up,
// with the program's message naming the reason. Writes what each part cost to standard
// error; "" when every part went as it should.
std::string HostileRun(size_t index) {
  constexpr long long kMemory = 500ll << 20;
  // The kernel's limit counts whole seconds; the part's own time is checked after it.
  constexpr double kSeconds = 2;
  const HostileTemplate hostile = MakeHostileTemplate(index);
  bool kept = false;
  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  const fs::path work = MakeRunFolder("hostile-" + std::to_string(index), kept, scratch);
  const fs::path file = work / "template.docx";
  WriteTemplateWith(file, hostile.edit);

  RunRecord run;
  std::string part, past_bound;
  double part_began = 0;
  long long start_up_memory = 0;
  run.next_part = [&](const std::string& next) {
    using namespace dolmet::testing;
    if (!part.empty()) {
      const double seconds = ProcessorSeconds() - part_began;
      const long long memory = StatusBytes("VmHWM") - start_up_memory;
      char line[200];
      std::snprintf(line, sizeof line, "  %-28s %6.2f s  %6lld MB\n", part.c_str(), seconds, memory >> 20);
      // As it goes, so that a child ended by a bound has said which part it was in.
      std::fputs(line, stderr);
      if (memory > kMemory && past_bound.empty()) past_bound = part + ": " + std::to_string(memory >> 20) + " MB";
      if (seconds > kSeconds && past_bound.empty()) past_bound = part + ": " + std::to_string(seconds) + " s";
    }
    if (next == "start-up") {
      ResetPeakResidentSet();
      start_up_memory = StatusBytes("VmHWM");
      BoundResidentSet(kMemory);
    }
    part = next;
    part_began = ProcessorSeconds();
    ResetPeakResidentSet();
    if (!next.empty()) BoundProcessorTime(kSeconds);
  };
  size_t last_page = 0, pages = 0;
  bool at_the_end = false;
  run.window_actions = {
      {"F9", [](word::view::DocumentWindow& w) { w.UpdateContentsAction()->trigger(); }},
      {"PDF", [](word::view::DocumentWindow& w) { w.PdfAction()->trigger(); }},
      {"print to a PDF printer", [](word::view::DocumentWindow& w) { w.PrintAction()->trigger(); }},
      {"zoom",
       [](word::view::DocumentWindow& w) {
         w.ZoomInAction()->trigger();
         w.ZoomOutAction()->trigger();
         w.ZoomOutAction()->trigger();
         w.ZoomResetAction()->trigger();
       }},
      {"the last page",
       [&](word::view::DocumentWindow& w) {
         QTest::keyClick(w.Page(), Qt::Key_End, Qt::ControlModifier);
         last_page = w.PageInView();
         const QScrollBar* bar = w.ScrollArea()->verticalScrollBar();
         at_the_end = bar->value() == bar->maximum();
         pages = w.Layout().pages.size();
       }},
  };
  Drive(run, Ending::kPreview, Front::kHeadless, file, "hostile-run");
  // A run that stopped in a part (start-up refused) has that part measured too.
  if (!part.empty()) run.next_part("");
  std::error_code ignored;
  if (!kept) fs::remove_all(work, ignored);

  if (!past_bound.empty()) return "past its bound: " + past_bound;
  if (hostile.start_up_refusal) {
    // The program's own message, naming the reason, and no wizard.
    const std::u16string reason = rt::FromUtf8(hostile.start_up_refusal);
    if (run.message_boxes.size() != 1 || !run.message_boxes[0].starts_with(u"Не удалось открыть шаблон\n") ||
        run.message_boxes[0].find(reason) == std::u16string::npos) {
      return "start-up was not refused with its reason: " + run.failure;
    }
    return {};
  }
  if (run.loop_ended_by_watchdog) return "the window stayed open";
  const std::vector<std::u16string>& contents = run.action_errors["F9"];
  if (hostile.contents_refused) {
    if (contents.size() != 1 || !contents[0].starts_with(u"Не удалось обновить оглавление.\n\n")) {
      return "F9 was not refused: " + std::to_string(contents.size()) + " messages";
    }
  } else if (!contents.empty()) {
    return "F9: " + rt::ToUtf8(contents[0]);
  }
  const Chooser chooser(run.saved_file);
  for (const std::string& report :
       {JudgeFileAction("PDF", run.action_errors["PDF"], chooser.PdfPath()),
        JudgeFileAction("print", run.action_errors["print to a PDF printer"], chooser.PrintedPath())}) {
    if (!report.empty()) return report;
  }
  if (!run.action_errors["zoom"].empty()) return "zoom: " + rt::ToUtf8(run.action_errors["zoom"][0]);
  // Small sheets show several at once: the view is then at its end before the last is most of it.
  if (last_page + 1 != pages && !at_the_end) {
    return "Ctrl+End shows page " + std::to_string(last_page + 1) + " of " + std::to_string(pages);
  }
  if (!run.save_errors.empty()) return "Save As: " + rt::ToUtf8(run.save_errors[0]);
  return MissingAnswer(run);
}

// Every hostile template of the audit, each in a child of its own; what each part cost is
// printed for a person to read.
TEST(WholeRunHostile, EachTemplateIsFilledShownAndSavedWithEachPartWithinItsBounds) {
  // The hundreds of megabytes these documents allocate make the sanitizer's allocator and
  // shadow memory most of the work there (a PDF export of 30,000 pages takes minutes): the
  // same shapes are run under it in the window's own hostile tests.
  if (dolmet::testing::kSanitized) GTEST_SKIP() << "too slow under the sanitizer";
  // The process has Qt's threads by now: each child starts afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (size_t index = 0; index < HostileTemplateCount(); ++index) {
    SCOPED_TRACE(HostileTemplateName(index));
    if (const char* why = HostileTemplateLeftOut(index)) {
      std::printf("%s\n  not run: %s\n", HostileTemplateName(index), why);
      continue;
    }
    std::string reported;
    EXPECT_EXIT(dolmet::testing::ExitReporting([&] { return HostileRun(index); }), ::testing::ExitedWithCode(0),
                ::testing::Matcher<const std::string&>(new Keeps(&reported)))
        << reported;
    std::printf("%s\n%s", HostileTemplateName(index), reported.c_str());
  }
}

// --- a template in another format ---

// The shipped template saved by LibreOffice as a Word 97 .doc, an RTF and an OpenDocument
// text, each put in the template's place under its usual name: the engine converts it back
// at start-up, and the whole run fills it as it fills the .docx.
TEST(WholeRun, ATemplateSavedAsDocRtfOrOdtIsConvertedAndFilled) {
  const std::optional<fs::path> soffice = FindProgram("soffice");
  if (!soffice) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  bool kept = false;
  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  const fs::path work = MakeRunFolder("other-formats", kept, scratch);
  const fs::path docx = work / "template1.docx";
  fs::copy_file(DOLMET_TEMPLATE_FILE, docx);
  for (const std::string target : {"doc:MS Word 97", "rtf", "odt"}) {
    const std::string extension = target.substr(0, target.find(':'));
    SCOPED_TRACE(extension);
    ASSERT_EQ(ConvertWithLibreOffice(*soffice, {docx}, target, work / extension, work / "profile"), "");
    RunRecord run;
    Drive(run, Ending::kPreview, Front::kHeadless, work / extension / ("template1." + extension), "from-" + extension);
    ASSERT_EQ(run.failure, "");
    EXPECT_TRUE(run.template_after.bytes == run.template_before.bytes) << "the template is only read";
    ASSERT_TRUE(fs::exists(run.saved_file));
    ASSERT_EQ(ConvertWithLibreOffice(*soffice, {run.saved_file}, "txt:Text (encoded):UTF8",
                                     work / ("note-" + extension), work / "profile"),
              "");
    const std::u16string note = Joined(ReadLines(work / ("note-" + extension) / u8"Документ1.txt"));
    for (const Replacement& r : run.replacements) {
      EXPECT_EQ(CountWholeWords(note, r.placeholder), 0u) << U8(r.placeholder) << " is left";
      std::u16string answer = r.text;
      while (!answer.empty() && (answer.back() == u'\r' || answer.back() == u' ')) answer.pop_back();
      while (!answer.empty() && answer.front() == u' ') answer.erase(0, 1);
      EXPECT_NE(note.find(answer), std::u16string::npos) << U8(answer) << " is missing";
    }
  }
}

}  // namespace
}  // namespace whole_run
