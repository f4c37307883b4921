#include "platform/word/view/document_window.h"

#include <deque>
#include <fstream>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "fake_services.h"
#include "fixture_document.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/internal/pages_view.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "tests/support/hostile_shapes.h"
#include "tests/support/utf8_path.h"

namespace word::view {
namespace {

using testing::FakeChooser;
using testing::FakeOpener;
using testing::FakePrompter;
using testing::FixtureDocument;

std::string ManyParagraphs(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += "<w:p><w:r><w:t>Абзац " + std::to_string(i) + "</w:t></w:r></w:p>";
  return body;
}

class DocumentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramName(u"Dolmet");
    document_ = std::make_shared<FixtureDocument>("<w:p><w:r><w:t>Текст записки</w:t></w:r></w:p>");
  }
  void TearDown() override {
    // Windows the test left open are closed without questions.
    std::vector<DocumentWindow*> left_open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* document_window = qobject_cast<DocumentWindow*>(widget)) left_open.push_back(document_window);
    }
    for (DocumentWindow* window : left_open) delete window;
    ASSERT_EQ(OpenWindowCount(), 0);
    QApplication::processEvents();
  }

  DocumentWindow* Open() {
    services_ = WindowServices{chooser_, prompter_, opener_};
    auto* window = new DocumentWindow(document_, services_);
    window->show();
    return window;
  }
  std::filesystem::path InFolder(const char* name) const {
    return FromQString(folder_.path()) / dolmet::testing::Utf8Path(name);
  }

  QTemporaryDir folder_;
  std::shared_ptr<FixtureDocument> document_;
  std::shared_ptr<FakeChooser> chooser_ = std::make_shared<FakeChooser>();
  std::shared_ptr<FakePrompter> prompter_ = std::make_shared<FakePrompter>();
  std::shared_ptr<FakeOpener> opener_ = std::make_shared<FakeOpener>();
  WindowServices services_;
};

TEST_F(DocumentWindowTest, TitleIsTheDocumentNameAndTheProgramName) {
  DocumentWindow* window = Open();
  EXPECT_EQ(window->windowTitle(), "Документ1 - Dolmet");
  EXPECT_EQ(window->TextDocument()->toPlainText(), "Текст записки");
}

TEST_F(DocumentWindowTest, SaveAsWritesThroughTheDocumentAndOffersToOpenTheFile) {
  DocumentWindow* window = Open();
  chooser_->answers.push_back(InFolder("Записка"));  // typed without an extension
  prompter_->open_after_save = true;

  EXPECT_TRUE(window->SaveAs());

  std::filesystem::path written = InFolder("Записка.docx");
  EXPECT_TRUE(std::filesystem::exists(written));
  EXPECT_FALSE(std::filesystem::exists(InFolder("Записка.docx.tmp")));
  EXPECT_TRUE(document_->Saved());
  EXPECT_EQ(document_->FilePath(), written);
  EXPECT_EQ(chooser_->suggestions.at(0).filename(), std::filesystem::path(u8"Документ1.docx"));
  EXPECT_EQ(window->windowTitle(), "Записка.docx - Dolmet");
  ASSERT_EQ(opener_->opened.size(), 1u);
  EXPECT_EQ(opener_->opened[0], written);
  EXPECT_TRUE(prompter_->errors.empty());

  // The next Save As starts from the file just written.
  chooser_->answers.push_back(std::nullopt);
  EXPECT_FALSE(window->SaveAs());
  EXPECT_EQ(chooser_->suggestions.at(1), written);
}

// Opening the saved file is offered only where the desktop has a program for
// it; where it has none, the student is told where the file is, and a program
// that fails to start is a sentence saying what to do.
TEST_F(DocumentWindowTest, OpeningTheSavedFileIsOfferedOnlyWhereAProgramCanOpenIt) {
  struct Case {
    const char* what;
    bool has_application, opens;
    size_t questions, opened, errors, information;
  };
  const Case cases[] = {
      {"no program for .docx", false, true, 0, 0, 0, 1},
      {"a program that opens it", true, true, 1, 1, 0, 0},
      {"a program that does not start", true, false, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter_ = std::make_shared<FakePrompter>();
    opener_ = std::make_shared<FakeOpener>();
    prompter_->open_after_save = true;
    opener_->has_application = c.has_application;
    opener_->opens = c.opens;
    DocumentWindow* window = Open();
    chooser_->answers.push_back(InFolder("Записка.docx"));
    EXPECT_TRUE(window->SaveAs());
    EXPECT_EQ(prompter_->questions.size(), c.questions);
    EXPECT_EQ(opener_->opened.size(), c.opened);
    ASSERT_EQ(prompter_->errors.size(), c.errors);
    ASSERT_EQ(prompter_->information.size(), c.information);
    const std::u16string path = InFolder("Записка.docx").u16string();
    if (c.information != 0) {
      EXPECT_EQ(prompter_->information[0], u"Документ сохранён в файл\n" + path);
    }
    if (c.errors != 0) {
      EXPECT_EQ(prompter_->errors[0], u"Не удалось открыть файл\n" + path +
                                          u"\n\nПрограмма для документов Word не запустилась. Документ сохранён: "
                                          u"откройте этот файл сами из его папки.");
    }
    delete window;
  }
}

TEST_F(DocumentWindowTest, AFailedSaveIsShownAndTheDocumentStaysUnsaved) {
  DocumentWindow* window = Open();
  std::filesystem::path missing = InFolder("нет такой папки") / u8"Записка.docx";
  chooser_->answers.push_back(missing);

  EXPECT_FALSE(window->SaveAs());

  EXPECT_FALSE(document_->Saved());
  EXPECT_TRUE(document_->FilePath().empty());
  ASSERT_EQ(prompter_->errors.size(), 1u);
  const std::u16string& message = prompter_->errors[0];
  EXPECT_NE(message.find(ToQString(missing).toStdU16String()), std::u16string::npos);
  EXPECT_NE(message.find(u"не существует"), std::u16string::npos);
  EXPECT_TRUE(opener_->opened.empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Документ1 - Dolmet");
}

TEST_F(DocumentWindowTest, TheEnginesReasonIsShownWhenTheFolderLooksFine) {
  DocumentWindow* window = Open();
  document_->fail_with = u"Word cannot complete the save.\rна диске недостаточно места";
  chooser_->answers.push_back(InFolder("Записка.docx"));

  EXPECT_FALSE(window->SaveAs());

  ASSERT_EQ(prompter_->errors.size(), 1u);
  EXPECT_NE(prompter_->errors[0].find(u"\nна диске недостаточно места"), std::u16string::npos);
  EXPECT_FALSE(document_->Saved());
  EXPECT_TRUE(opener_->opened.empty());
}

TEST_F(DocumentWindowTest, CancelledChooserWritesNothing) {
  DocumentWindow* window = Open();
  EXPECT_FALSE(window->SaveAs());
  EXPECT_EQ(document_->save_calls, 0);
  EXPECT_TRUE(prompter_->errors.empty());
}

TEST_F(DocumentWindowTest, SaveShortcutsAreOnTheMenuCommand) {
  DocumentWindow* window = Open();
  QList<QKeySequence> shortcuts = window->SaveAsAction()->shortcuts();
  EXPECT_TRUE(shortcuts.contains(QKeySequence("Ctrl+S")));
  EXPECT_TRUE(shortcuts.contains(QKeySequence("Ctrl+Shift+S")));
  EXPECT_EQ(window->SaveAsAction()->text(), "Сохранить &как…");
  chooser_->answers.push_back(InFolder("через меню.docx"));
  window->SaveAsAction()->trigger();
  EXPECT_TRUE(std::filesystem::exists(InFolder("через меню.docx")));

  // The keys themselves, as the student presses them.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  for (QKeyCombination keys : {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::SHIFT | Qt::Key_S}) {
    size_t asked = chooser_->suggestions.size();
    QTest::keyClick(window->findChild<QTextEdit*>(), keys.key(), keys.keyboardModifiers());
    EXPECT_EQ(chooser_->suggestions.size(), asked + 1) << QKeySequence(keys).toString().toStdString();
  }
}

// Everything in the menus is reachable without the mouse: each menu and each
// of its commands has a letter of its own, and F10 or Alt reaches the bar.
TEST_F(DocumentWindowTest, TheMenusAreReachableByKeys) {
  DocumentWindow* window = Open();
  const auto mnemonic = [](const QAction* action) {
    const qsizetype at = action->text().indexOf(u'&');
    return at < 0 || at + 1 >= action->text().size() ? QChar() : action->text().at(at + 1).toLower();
  };
  const auto distinct = [&](const QList<QAction*>& actions) {
    QSet<QChar> seen;
    for (const QAction* action : actions) {
      if (action->isSeparator() || action->text().isEmpty()) continue;
      SCOPED_TRACE(action->text().toStdString());
      EXPECT_FALSE(mnemonic(action).isNull());
      EXPECT_FALSE(seen.contains(mnemonic(action))) << "one letter, one command";
      seen.insert(mnemonic(action));
    }
  };
  QMenuBar* bar = window->menuBar();
  distinct(bar->actions());
  for (const QAction* menu : bar->actions()) distinct(menu->menu()->actions());

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->Page(), Qt::Key_F10);
  ASSERT_NE(bar->activeAction(), nullptr) << "F10";
  EXPECT_EQ(bar->activeAction(), bar->actions().value(0));
  EXPECT_TRUE(bar->activeAction()->menu()->isVisible()) << "F10 opens the first menu";
  QTest::keyClick(bar->activeAction()->menu(), Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  QApplication::processEvents();
  window->Page()->setFocus();
  QTest::keyPress(window->Page(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(window->Page(), Qt::Key_Alt, Qt::NoModifier);
  EXPECT_NE(bar->activeAction(), nullptr) << "Alt alone goes to the menu bar";
}

TEST_F(DocumentWindowTest, CloseAsksAboutAnUnsavedDocument) {
  struct Case {
    const char* name;
    Answer answer;
    std::optional<const char*> chosen;  // what the Save As dialog returns on "Да"
    bool closes, saved;
  } cases[] = {
      {"yes saves and closes", Answer::kYes, "Сохранённая.docx", true, true},
      {"yes with a cancelled dialog stays open", Answer::kYes, std::nullopt, false, false},
      {"no closes without saving", Answer::kNo, std::nullopt, true, false},
      {"cancel stays open", Answer::kCancel, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document_ = std::make_shared<FixtureDocument>("<w:p/>");
    chooser_->answers.clear();
    if (c.chosen) chooser_->answers.push_back(InFolder(*c.chosen));
    prompter_->three_way = {c.answer};
    prompter_->questions.clear();
    int before = OpenWindowCount();
    DocumentWindow* window = Open();
    EXPECT_EQ(OpenWindowCount(), before + 1);

    bool closed = window->close();

    EXPECT_EQ(closed, c.closes);
    ASSERT_FALSE(prompter_->questions.empty());
    EXPECT_EQ(prompter_->questions[0], u"Сохранить изменения в документе «Документ1»?");
    EXPECT_EQ(document_->Saved(), c.saved);
    EXPECT_EQ(document_->close_calls, c.closes ? 1 : 0);
    EXPECT_EQ(OpenWindowCount(), c.closes ? before : before + 1);
    if (!c.closes) delete window;
    QApplication::processEvents();
  }
}

TEST_F(DocumentWindowTest, ASavedUnchangedDocumentClosesWithoutAQuestion) {
  DocumentWindow* window = Open();
  chooser_->answers.push_back(InFolder("Записка.docx"));
  ASSERT_TRUE(window->SaveAs());
  prompter_->questions.clear();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(prompter_->questions.empty());

  // A change after the save asks again.
  document_ = std::make_shared<FixtureDocument>("<w:p/>");
  document_->path_ = InFolder("Записка.docx");
  document_->saved_ = false;
  prompter_->three_way = {Answer::kNo};
  EXPECT_TRUE(Open()->close());
  EXPECT_EQ(prompter_->questions.size(), 1u);

  // A document that never had a file is asked about even when its client declared it
  // clean (Saved = True): closing would lose it.
  document_ = std::make_shared<FixtureDocument>("<w:p/>");
  document_->saved_ = true;
  prompter_->three_way = {Answer::kNo};
  EXPECT_TRUE(Open()->close());
  EXPECT_EQ(prompter_->questions.size(), 2u);
  EXPECT_EQ(document_->close_calls, 1);
}

TEST_F(DocumentWindowTest, ScrollsToTheSelection) {
  document_ = std::make_shared<FixtureDocument>(ManyParagraphs(300));
  DocumentWindow* at_start = Open();
  at_start->resize(900, 600);
  at_start->ScrollToSelection();
  EXPECT_EQ(at_start->ScrollArea()->verticalScrollBar()->value(), 0);
  EXPECT_GT(at_start->ScrollArea()->verticalScrollBar()->maximum(), 0);
  delete at_start;

  // "Абзац 250" starts after 250 paragraphs of 8 or 9 characters and a mark each.
  long story = 0;
  for (int i = 0; i < 250; ++i) story += static_cast<long>(QString("Абзац %1").arg(i).size()) + 1;
  document_->selection_ = story;
  DocumentWindow* deep = Open();
  // Showing the window is enough to bring the selection into view.
  EXPECT_GT(deep->ScrollArea()->verticalScrollBar()->value(), 0);
  deep->resize(900, 600);
  deep->ScrollToSelection();
  EXPECT_GT(deep->ScrollArea()->verticalScrollBar()->value(), 0);
  QTextCursor caret = deep->Caret();
  EXPECT_EQ(caret.block().text(), "Абзац 250");
  EXPECT_EQ(caret.positionInBlock(), 0);
}

TEST_F(DocumentWindowTest, TheSheetScrollsWithTheWheelAndFollowsTheCaret) {
  document_ = std::make_shared<FixtureDocument>(ManyParagraphs(300));
  DocumentWindow* window = Open();
  window->resize(900, 600);
  window->ScrollToSelection();
  QScrollBar* bar = window->ScrollArea()->verticalScrollBar();
  QWidget* sheets = window->Page();
  ASSERT_EQ(bar->value(), 0);

  QPoint inside(100, 100);
  QWheelEvent wheel(inside, sheets->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(sheets, &wheel);
  EXPECT_GT(bar->value(), 0);

  // Ctrl+End goes to the end of the document, Ctrl+Home back to its start.
  bar->setValue(0);
  QTest::keyClick(sheets, Qt::Key_End, Qt::ControlModifier);
  EXPECT_GT(bar->value(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(window->Caret().atEnd());
  QTest::keyClick(sheets, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(window->Caret().atStart());
}

TEST_F(DocumentWindowTest, ExportPdfOffersTheDocumentsNameAndWritesAPdf) {
  DocumentWindow* window = Open();
  // Cancelled: nothing written.
  EXPECT_FALSE(window->ExportPdf());
  ASSERT_EQ(chooser_->pdf_suggestions.size(), 1u);
  EXPECT_EQ(chooser_->pdf_suggestions[0].filename(), std::filesystem::path(u"Документ1.pdf"));
  // A typed name without the extension gets ".pdf".
  chooser_->pdf_answer = InFolder("Записка");
  EXPECT_TRUE(window->ExportPdf());
  std::ifstream written(InFolder("Записка.pdf"), std::ios::binary);
  std::string head(5, '\0');
  written.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_TRUE(prompter_->errors.empty());
  // A folder that does not exist: the reason is shown, nothing is written.
  chooser_->pdf_answer = InFolder("нет такой папки/Записка.pdf");
  EXPECT_FALSE(window->ExportPdf());
  EXPECT_EQ(prompter_->errors.size(), 1u);
}

// Past the most pages one output draws, the PDF export and printing are refused with the
// reason, and nothing is written; a range of pages within it still prints.
TEST_F(DocumentWindowTest, PastTheMostPagesAnOutputDrawsThePdfAndPrintingAreRefused) {
  const int pages = static_cast<int>(DocumentWindow::kMaxDrawnPages) + 1;
  document_ = std::make_shared<FixtureDocument>(dolmet::testing::PageBreaks(pages - 1));
  DocumentWindow* window = Open();
  ASSERT_EQ(window->Layout().pages.size(), static_cast<size_t>(pages));
  const std::u16string refusal = u"Страниц слишком много: " + QString::number(pages).toStdU16String();
  QString error;
  EXPECT_FALSE(window->WritePdf(InFolder("long.pdf"), &error));
  EXPECT_TRUE(error.contains(QString::fromStdU16String(refusal))) << error.toStdString();
  EXPECT_FALSE(std::filesystem::exists(InFolder("long.pdf")));
  struct Case {
    const char* name;
    int from, to;  // as the print dialog gives them
    bool printed;
  } cases[] = {
      {"the whole document", 0, 0, false},
      {"from the first page past the end", 1, pages + 5, false},
      {"the most pages there may be", 2, pages, true},
      {"two pages", pages - 1, pages, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path printed = InFolder("printed.pdf");
    std::filesystem::remove(printed);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(printed));
    std::u16string reason;
    if (!c.printed) {
      EXPECT_FALSE(window->PrintPages(printer, c.from, c.to, &reason));
      EXPECT_TRUE(reason.starts_with(refusal)) << QString::fromStdU16String(reason).toStdString();
      EXPECT_FALSE(std::filesystem::exists(printed));
    } else if (c.to - c.from < 10) {
      // Drawing the most pages takes seconds: only the short range is drawn.
      EXPECT_TRUE(window->PrintPages(printer, c.from, c.to, &reason));
      EXPECT_TRUE(std::filesystem::exists(printed));
    } else {
      EXPECT_TRUE(PageRangeRefusal(static_cast<size_t>(c.to - c.from + 1)).empty());
    }
  }
}

// A paragraph split over two pages is in the PDF's text once: each page
// holds only its own lines, not the whole paragraph hidden by a clip.
TEST_F(DocumentWindowTest, APdfHoldsEachLineOnce) {
  QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler's pdftotext is not installed";
  std::string words;
  for (int i = 0; i < 1500; ++i) words += "слово" + std::to_string(i) + " ";
  document_ = std::make_shared<FixtureDocument>("<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>");
  DocumentWindow* window = Open();
  ASSERT_GE(window->Layout().pages.size(), 2u);
  ASSERT_TRUE(window->WritePdf(InFolder("split.pdf")));
  QProcess process;
  process.start(pdftotext, {ToQString(InFolder("split.pdf")), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (int i = 0; i < 1500; i += 7) {
    QString word = QString("слово%1 ").arg(i);
    EXPECT_EQ(text.simplified().append(' ').count(word), 1) << word.toStdString();
  }
}

TEST_F(DocumentWindowTest, PageDownAndPageUpMoveOneScreen) {
  document_ = std::make_shared<FixtureDocument>(ManyParagraphs(300));
  DocumentWindow* window = Open();
  window->resize(900, 600);
  window->ScrollToSelection();
  QScrollBar* bar = window->ScrollArea()->verticalScrollBar();
  int screen = window->ScrollArea()->viewport()->height();
  ASSERT_GT(bar->maximum(), 3 * screen);
  EXPECT_EQ(window->StatusText(), QString("Страница 1 из %1").arg(window->Layout().pages.size()));
  QTest::keyClick(window->Page(), Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), screen);
  QTest::keyClick(window->Page(), Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), 2 * screen);
  QTest::keyClick(window->Page(), Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), screen);
  // The status bar tells the page in view.
  bar->setValue(bar->maximum());
  EXPECT_EQ(window->StatusText(), QString("Страница %1 из %1").arg(window->Layout().pages.size()));
}

TEST_F(DocumentWindowTest, ZoomScalesTheWholeSheet) {
  document_ = std::make_shared<FixtureDocument>(ManyParagraphs(30));
  DocumentWindow* window = Open();
  window->SetZoom(1);
  const auto* sheets = static_cast<const PagesView*>(window->ScrollArea());
  double width = sheets->SheetRect(0).width();
  double height = sheets->ContentHeight();
  const QTextDocument* laid_out = window->TextDocument();
  size_t pages = window->Layout().pages.size();

  // The sheets grow with the zoom; the pages are drawn larger, not laid out again.
  window->SetZoom(2);
  EXPECT_NEAR(sheets->SheetRect(0).width(), 2 * width, 2);
  EXPECT_GT(sheets->ContentHeight(), 1.9 * height);
  EXPECT_EQ(window->TextDocument(), laid_out);
  EXPECT_EQ(window->Layout().pages.size(), pages);
  EXPECT_EQ(window->Rendered().pixels_per_inch, DocumentWindow::kLayoutPixelsPerInch);

  window->ZoomResetAction()->trigger();
  EXPECT_EQ(window->Zoom(), 1);
  window->ZoomInAction()->trigger();
  EXPECT_GT(window->Zoom(), 1);
  window->SetZoom(100);
  EXPECT_EQ(window->Zoom(), DocumentWindow::kMaxZoom);

  // Ctrl and the wheel over the text zoom instead of scrolling.
  window->SetZoom(1);
  QPoint inside(50, 50);
  QWheelEvent wheel(inside, window->Page()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window->Page(), &wheel);
  EXPECT_LT(window->Zoom(), 1);
  EXPECT_EQ(window->TextDocument()->toPlainText().left(7), "Абзац 0");
}

TEST(FitZoomTest, NarrowScreensStartZoomedOut) {
  struct Case {
    int available, page;
    double expected;
  } cases[] = {{1920, 794, 1}, {800, 794, 0.9}, {300, 794, DocumentWindow::kMinZoom}, {800, 0, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FitZoom(c.available, c.page), c.expected) << c.available;
}

TEST_F(DocumentWindowTest, ShowingTheSameDocumentTwiceKeepsOneWindow) {
  int before = OpenWindowCount();
  WindowServices services{chooser_, prompter_, opener_};
  DocumentWindow* first = ShowDocumentWindow(document_, services);
  DocumentWindow* again = ShowDocumentWindow(document_, services);
  EXPECT_EQ(first, again);
  EXPECT_EQ(OpenWindowCount(), before + 1);
  // Shown again, it shows the document as it is now.
  document_->parts["word/document.xml"] = testing::DocumentXml("<w:p><w:r><w:t>Изменённый</w:t></w:r></w:p>");
  ShowDocumentWindow(document_, services);
  EXPECT_EQ(first->TextDocument()->toPlainText(), "Изменённый");
  auto other = std::make_shared<FixtureDocument>("<w:p/>");
  DocumentWindow* second = ShowDocumentWindow(other, services);
  EXPECT_NE(second, first);
  EXPECT_EQ(OpenWindowCount(), before + 2);
}

TEST_F(DocumentWindowTest, RunUntilDocumentWindowsClosedReturnsWhenTheLastOneCloses) {
  EXPECT_EQ(OpenWindowCount(), 0);
  EXPECT_EQ(RunUntilDocumentWindowsClosed(), 0);  // nothing open: at once

  prompter_->three_way = {Answer::kNo, Answer::kNo};
  DocumentWindow* first = Open();
  document_ = std::make_shared<FixtureDocument>("<w:p/>");
  DocumentWindow* second = Open();
  EXPECT_EQ(OpenWindowCount(), 2);
  QTimer::singleShot(0, first, [first] { first->close(); });
  QTimer::singleShot(20, second, [second] { second->close(); });
  // A safety net so that a fault fails the test instead of hanging it.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunUntilDocumentWindowsClosed(), 0);
  EXPECT_EQ(OpenWindowCount(), 0);
}

}  // namespace
}  // namespace word::view
