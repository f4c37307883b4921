// Opens one .docx through the engine, shows it in the document window on the
// offscreen platform, scrolls to its end, saves it with Save As, and prints how
// long each step took and the peak memory. Not a test: a measuring probe,
// run by bench/window-probe under a memory limit and a timeout.
//   window_probe <document.docx> <saved.docx> [open|handover]
// "open" shows the opened file itself; "handover" copies it into a new
// document first, as the program's start-up does.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/automation/variant.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/application.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/install_document_windows.h"
#include "platform/word/view/program_name.h"
#include "tests/platform/word/view/fake_services.h"

namespace {

using automation::Variant;
using Clock = std::chrono::steady_clock;

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

long long Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const rt::RuntimeError& error) {
    return "RuntimeError " + std::to_string(error.Number()) + " " + rt::ToUtf8(error.Description());
  } catch (const std::exception& error) {
    return std::string("exception ") + error.what();
  } catch (...) {
    return "unknown exception";
  }
}

// One line per step, so that a run killed half-way still tells how far it got.
void Step(const char* name, long long ms, const std::string& note = {}) {
  std::printf("STEP %s ms=%lld peak_mb=%ld %s\n", name, ms, PeakMegabytes(), note.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <document.docx> <saved.docx> [open|handover]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string mode = argc > 3 ? argv[3] : "open";
  QApplication qt(argc, argv);
  word::view::SetProgramName(u"Dolmet");
  auto chooser = std::make_shared<word::view::testing::FakeChooser>();
  auto prompter = std::make_shared<word::view::testing::FakePrompter>();
  auto opener = std::make_shared<word::view::testing::FakeOpener>();
  word::view::InstallDocumentWindows(word::view::WindowServices{chooser, prompter, opener});
  Step("start", 0);

  auto application = word::server::Application::Create();
  auto start = Clock::now();
  try {
    automation::ObjectPtr documents = application->Get(u"Documents").AsObject();
    documents->Call(u"Open", {Variant::String(rt::FromUtf8(argv[1]))}, {});
    if (mode == "handover") {
      automation::ObjectPtr selection = application->Get(u"Selection").AsObject();
      selection->Call(u"WholeStory", {}, {});
      selection->Call(u"Copy", {}, {});
      application->Get(u"ActiveDocument").AsObject()->Call(u"Close", {}, {});
      documents->Call(u"Add", {}, {{u"DocumentType", Variant::Long(0)}});
      application->Get(u"Selection").AsObject()->Call(u"PasteAndFormat", {Variant::Long(0)}, {});
    }
  } catch (...) {
    Step("open", Since(start), "FAILED " + Describe(std::current_exception()));
    return 3;
  }
  Step("open", Since(start));

  start = Clock::now();
  word::view::DocumentWindow* window = nullptr;
  try {
    application->Let(u"Visible", Variant::Boolean(true));
    if (word::view::OpenWindowCount() != 1) {
      Step("shown", Since(start), "FAILED no window");
      return 4;
    }
    window = word::view::OpenDocumentWindows()[0];
    QApplication::processEvents();
    (void)window->grab();  // the first paint, as the student sees it
  } catch (...) {
    Step("shown", Since(start), "FAILED " + Describe(std::current_exception()));
    return 4;
  }
  std::string shown = "pages=" + std::to_string(window->Layout().pages.size()) +
                      " chars=" + std::to_string(window->TextDocument()->characterCount()) +
                      " visible=" + std::to_string(window->isVisible());
  if (!window->Rendered().problem.empty()) shown += " problem=\"" + rt::ToUtf8(window->Rendered().problem) + "\"";
  Step("shown", Since(start), shown);

  start = Clock::now();
  try {
    QScrollBar* bar = window->ScrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    (void)window->grab();
  } catch (...) {
    Step("scrolled", Since(start), "FAILED " + Describe(std::current_exception()));
    return 5;
  }
  Step("scrolled", Since(start), "page_in_view=" + std::to_string(window->PageInView() + 1));

  start = Clock::now();
  chooser->answers.push_back(std::filesystem::path(argv[2]));
  bool saved = false;
  std::string note;
  try {
    saved = window->SaveAs();
    if (saved) {
      word::package::Package written = word::package::Package::ReadFile(argv[2]);
      note = written.Has("word/document.xml") ? "readable" : "NO document.xml";
    }
  } catch (...) {
    note = "FAILED " + Describe(std::current_exception());
  }
  for (const std::u16string& error : prompter->errors) note += " error=\"" + rt::ToUtf8(error) + "\"";
  Step("saved", Since(start), std::string(saved ? "ok " : "NOT SAVED ") + note);
  return saved ? 0 : 6;
}
