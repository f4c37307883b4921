// The window over the shipped template through the real engine: the PDF it
// exports and the contents it fills, each checked against the window's pages.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>

#include "contents_check.h"
#include "fake_services.h"
#include "platform/automation/variant.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/page_layout.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"

namespace word::view {
namespace {

using automation::Variant;

#ifdef DOLMET_TEMPLATE_FILE
// A program's standard output, once it has ended (within 30 s).
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The window on an engine document, with services that answer as a test says.
std::unique_ptr<DocumentWindow> WindowOn(
    const std::shared_ptr<server::Document>& document,
    std::shared_ptr<testing::FakePrompter> prompter = std::make_shared<testing::FakePrompter>()) {
  SetProgramName(u"Dolmet");
  return std::make_unique<DocumentWindow>(std::make_shared<ServerViewedDocument>(document),
                                          WindowServices{std::make_shared<testing::FakeChooser>(), std::move(prompter),
                                                         std::make_shared<testing::FakeOpener>()});
}

// What a reader of the PDF finds: every value typed into the note, on as many
// pages as the window shows. pdftotext and pdfinfo read the file as any other
// program would.
TEST(TemplateRenderTest, TheExportedPdfHoldsEveryTypedValueOnTheWindowsPages) {
  QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  if (pdftotext.isEmpty() || pdfinfo.isEmpty()) GTEST_SKIP() << "poppler's tools are not installed";
  auto application = server::Application::Create();
  application->Get(u"Documents").AsObject()->Call(u"Open", {Variant::String(rt::FromUtf8(DOLMET_TEMPLATE_FILE))}, {});
  automation::ObjectPtr selection = application->Get(u"Selection").AsObject();
  const std::pair<const char16_t*, const char16_t*> typed[] = {
      {u"наименование вуза", u"Университет имени Ёжикова"},
      {u"тема проекта", u"Разработка системы учёта № 42"},
      {u"шаблоны_общего_описания", u"Выбранная фраза об общем описании"},
      {u"шаблоны_заключения", u"Итоговая фраза заключения"},
      {u"город", u"Новосибирск"},
  };
  for (const auto& [placeholder, value] : typed) {
    selection->Call(u"HomeKey", {}, {{u"Unit", Variant::Long(6)}});
    automation::ObjectPtr find = selection->Get(u"Find").AsObject();
    ASSERT_TRUE(find->Call(u"Execute", {},
                           {{u"FindText", Variant::String(placeholder)},
                            {u"ReplaceWith", Variant::String(value)},
                            {u"Replace", Variant::Long(2)}})
                    .AsBoolean())
        << rt::ToUtf8(placeholder);
  }
  auto document = std::static_pointer_cast<server::Document>(application->Get(u"ActiveDocument").AsObject());
  auto window = WindowOn(document);
  QTemporaryDir folder;
  std::filesystem::path pdf = FromQString(folder.path()) / "Записка.pdf";
  QString error;
  ASSERT_TRUE(window->WritePdf(pdf, &error)) << error.toStdString();
  // Written through a temporary that is gone once the file is in place.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  QString text = RunTool(pdftotext, {"-layout", ToQString(pdf), "-"}).simplified();
  for (const auto& [placeholder, value] : typed) {
    EXPECT_TRUE(text.contains(QString::fromStdU16String(value))) << rt::ToUtf8(value);
  }
  QString info = RunTool(pdfinfo, {ToQString(pdf)});
  QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  EXPECT_EQ(pages.captured(1).toULongLong(), window->Layout().pages.size());
  EXPECT_GE(window->Layout().pages.size(), 8u);
  EXPECT_TRUE(info.contains("Dolmet"));
}

// Printing draws the window's pages on the printer: a printer writing a PDF file
// stands in for a real one. The whole document, a range and a range past the end.
TEST(TemplateRenderTest, PrintingDrawsTheWindowsPages) {
  QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  if (pdftotext.isEmpty() || pdfinfo.isEmpty()) GTEST_SKIP() << "poppler's tools are not installed";
  auto application = server::Application::Create();
  application->Get(u"Documents").AsObject()->Call(u"Open", {Variant::String(rt::FromUtf8(DOLMET_TEMPLATE_FILE))}, {});
  auto document = std::static_pointer_cast<server::Document>(application->Get(u"ActiveDocument").AsObject());
  auto window = WindowOn(document);
  const int count = static_cast<int>(window->Layout().pages.size());
  ASSERT_GE(count, 3);
  QTemporaryDir folder;
  const std::filesystem::path exported = FromQString(folder.path()) / "exported.pdf";
  ASSERT_TRUE(window->WritePdf(exported));
  auto page_text = [&](const QString& pdf, int page) {
    return RunTool(pdftotext, {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}).simplified();
  };

  struct Case {
    const char* name;
    int from, to;      // as the print dialog gives them
    int first, pages;  // the window's first page printed, and how many
  } cases[] = {
      {"the whole document", 0, 0, 1, count},
      {"pages 2 to 3", 2, 3, 2, 2},
      {"from 3 past the end", 3, count + 5, 3, count - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString printed = folder.filePath(QString("printed-%1-%2.pdf").arg(c.from).arg(c.to));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    ASSERT_TRUE(window->PrintPages(printer, c.from, c.to));
    QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool(pdfinfo, {printed}));
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_EQ(pages.captured(1).toInt(), c.pages);
    // The first sheet printed carries the words of the window's page it stands for.
    EXPECT_EQ(page_text(printed, 1), page_text(ToQString(exported), c.first));
  }
}

// F9 in the window: the contents list every heading in order, each with the
// page this window puts it on, and the note counts as changed.
TEST(TemplateRenderTest, TheContentsUpdateWritesTheWindowsPageNumbers) {
  auto application = server::Application::Create();
  application->Get(u"Documents").AsObject()->Call(u"Open", {Variant::String(rt::FromUtf8(DOLMET_TEMPLATE_FILE))}, {});
  auto document = std::static_pointer_cast<server::Document>(application->Get(u"ActiveDocument").AsObject());
  auto prompter = std::make_shared<testing::FakePrompter>();
  auto window = WindowOn(document, prompter);
  ASSERT_TRUE(document->Saved());
  window->UpdateContentsAction()->trigger();
  EXPECT_FALSE(document->Saved());

  testing::ContentsAndHeadings found = testing::ReadContentsAndHeadings(*window);
  EXPECT_GE(found.headings.size(), 5);
  EXPECT_EQ(found.entries, found.headings);

  // Closing now asks first: the contents are a change.
  window->close();
  EXPECT_EQ(prompter->questions.size(), 1u);
}
#endif

}  // namespace
}  // namespace word::view
