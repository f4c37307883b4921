// The window against the real engine: the show hook, Save As through the
// engine's SaveAs2, and closing the engine's document.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextBlock>

#include <fstream>

#include "fake_services.h"
#include "platform/automation/variant.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/server/show_document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/install_document_windows.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"
#include "tests/support/utf8_path.h"

namespace word::view {
namespace {

using automation::Variant;

class EngineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramName(u"Dolmet");
    InstallDocumentWindows(WindowServices{chooser_, prompter_, opener_});
    application_ = server::Application::Create();
    application_->Get(u"Documents").AsObject()->Call(u"Add", {}, {});
  }
  void TearDown() override {
    server::SetShowDocumentHandler({});
    for (DocumentWindow* window : OpenDocumentWindows()) delete window;
    QApplication::processEvents();
  }
  void MakeVisible(bool visible) { application_->Let(u"Visible", Variant::Boolean(visible)); }
  automation::ObjectPtr ActiveDocument() { return application_->Get(u"ActiveDocument").AsObject(); }
  std::filesystem::path InFolder(const char* name) const {
    return FromQString(folder_.path()) / dolmet::testing::Utf8Path(name);
  }

  QTemporaryDir folder_;
  std::shared_ptr<testing::FakeChooser> chooser_ = std::make_shared<testing::FakeChooser>();
  std::shared_ptr<testing::FakePrompter> prompter_ = std::make_shared<testing::FakePrompter>();
  std::shared_ptr<testing::FakeOpener> opener_ = std::make_shared<testing::FakeOpener>();
  std::shared_ptr<server::Application> application_;
};

TEST_F(EngineWindowTest, BecomingVisibleShowsTheActiveDocumentInOneWindow) {
  EXPECT_EQ(OpenWindowCount(), 0);
  MakeVisible(true);
  ASSERT_EQ(OpenWindowCount(), 1);
  DocumentWindow* window = OpenDocumentWindows()[0];
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Документ1 - Dolmet");
  // The hand-over makes the instance visible twice; hiding and showing again
  // brings back the same window.
  MakeVisible(true);
  MakeVisible(false);
  MakeVisible(true);
  EXPECT_EQ(OpenWindowCount(), 1);
}

TEST_F(EngineWindowTest, SaveAsWritesADocxThroughTheEngine) {
  MakeVisible(true);
  DocumentWindow* window = OpenDocumentWindows().at(0);
  chooser_->answers.push_back(InFolder("Записка"));

  ASSERT_TRUE(window->SaveAs());

  std::filesystem::path written = InFolder("Записка.docx");
  package::Package package = package::Package::ReadFile(written);
  EXPECT_TRUE(package.Has("word/document.xml"));
  EXPECT_TRUE(ActiveDocument()->Get(u"Saved").AsBoolean());
  EXPECT_EQ(ActiveDocument()->Get(u"Name").AsString(), u"Записка.docx");
  EXPECT_EQ(window->windowTitle(), "Записка.docx - Dolmet");
  EXPECT_TRUE(prompter_->errors.empty());
}

TEST_F(EngineWindowTest, AFailedSaveNamesThePathAndLeavesTheDocumentUnsaved) {
  ActiveDocument()->Let(u"Saved", Variant::Boolean(false));  // as after the wizard's replacements
  MakeVisible(true);
  DocumentWindow* window = OpenDocumentWindows().at(0);
  std::filesystem::path missing = InFolder("нет папки") / u8"Записка.docx";
  chooser_->answers.push_back(missing);

  EXPECT_FALSE(window->SaveAs());

  ASSERT_EQ(prompter_->errors.size(), 1u);
  EXPECT_NE(prompter_->errors[0].find(ToQString(missing).toStdU16String()), std::u16string::npos);
  EXPECT_FALSE(ActiveDocument()->Get(u"Saved").AsBoolean());
  EXPECT_EQ(ActiveDocument()->Get(u"Name").AsString(), u"Документ1");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(OpenWindowCount(), 1);
}

// Save As from the window, as the student types names: what is written where, and every
// refusal in Russian with the file left as it was.
TEST_F(EngineWindowTest, SaveAsTellsTheTruthForEveryKindOfTarget) {
  MakeVisible(true);
  DocumentWindow* window = OpenDocumentWindows().at(0);
  std::filesystem::create_directory(InFolder("настоящая"));
  { std::ofstream(InFolder("настоящая") / u8"записка.docx") << "old"; }
  std::error_code no_links;
  std::filesystem::create_symlink(dolmet::testing::Utf8Path("настоящая/записка.docx"), InFolder("ссылка.docx"),
                                  no_links);
  // MinGW's library makes no symbolic links on Windows (where the name limit is in UTF-16
  // units, not the bytes this table counts).
  if (no_links) GTEST_SKIP() << "no symbolic links here: " << no_links.message();
  { std::ofstream(InFolder("только чтение.docx")) << "old"; }
  std::filesystem::permissions(InFolder("только чтение.docx"), std::filesystem::perms::owner_read);
  std::string letters;
  for (int i = 0; i < 125; ++i) letters += "ж";  // 250 bytes: with ".docx" the most a name may hold
  struct Case {
    std::string typed;
    std::filesystem::path written;  // empty: refused
    std::u16string reason;          // in the refusal
  };
  const Case cases[] = {
      {"Записка Иванов И.И", InFolder("Записка Иванов И.И.docx"), {}},
      {"v1.2", InFolder("v1.2.docx"), {}},
      {letters, InFolder((letters + ".docx").c_str()), {}},
      {"ссылка.docx", InFolder("настоящая") / u8"записка.docx", {}},
      {"только чтение.docx", {}, u"доступен только для чтения"},
      {letters + "ж", {}, u"Имя файла слишком длинное"},
  };
  for (const Case& c : cases) {
    chooser_->answers.push_back(InFolder(c.typed.c_str()));
    const size_t errors = prompter_->errors.size();
    EXPECT_EQ(window->SaveAs(), !c.written.empty()) << c.typed;
    if (!c.written.empty()) {
      EXPECT_NO_THROW(package::Package::ReadFile(c.written)) << c.typed;
      EXPECT_EQ(prompter_->errors.size(), errors) << c.typed;
      continue;
    }
    ASSERT_EQ(prompter_->errors.size(), errors + 1) << c.typed;
    const std::u16string& message = prompter_->errors.back();
    EXPECT_NE(message.find(c.reason), std::u16string::npos) << rt::ToUtf8(message);
    const std::u16string shown_path = ToQString(WithDocxExtension(InFolder(c.typed.c_str()))).toStdU16String();
    std::u16string words = message;
    for (size_t at = words.find(shown_path); at != std::u16string::npos; at = words.find(shown_path))
      words.erase(at, shown_path.size());
    for (char16_t ch : words)
      EXPECT_FALSE((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')) << rt::ToUtf8(message);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(InFolder("ссылка.docx")));
  std::ifstream read_only(InFolder("только чтение.docx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read_only), {}), "old");
}

TEST_F(EngineWindowTest, ClosingWithoutSavingClosesTheEnginesDocument) {
  ActiveDocument()->Let(u"Saved", Variant::Boolean(false));
  MakeVisible(true);
  prompter_->three_way = {Answer::kNo};
  EXPECT_TRUE(OpenDocumentWindows().at(0)->close());
  ASSERT_EQ(prompter_->questions.size(), 1u);
  EXPECT_EQ(prompter_->questions[0], u"Сохранить изменения в документе «Документ1»?");
  EXPECT_EQ(OpenWindowCount(), 0);
  EXPECT_EQ(application_->Get(u"Documents").AsObject()->Get(u"Count").AsLong(), 0);
}

// The template as the student sees it at the hand-over: every page, the
// headings by their styles, and no field code on show.
TEST(TemplateRenderTest, TheTemplateReadsAsTheNote) {
  auto engine = std::make_shared<server::Engine>();
  auto document = server::Document::Create(engine, package::Package::ReadFile(DOLMET_TEMPLATE_FILE), u"Документ1", {});
  RenderedDocument rendered = RenderDocument(ServerViewedDocument(document), 96);
  ASSERT_TRUE(rendered.problem.empty()) << rt::ToUtf8(rendered.problem);
  QString text = rendered.text->toPlainText();
  EXPECT_TRUE(text.contains("ПОЯСНИТЕЛЬНАЯ ЗАПИСКА"));
  EXPECT_FALSE(text.contains("TOC"));
  int headings = 0, page_starts = 0;
  for (QTextBlock block = rendered.text->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 1) ++headings;
    if (block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore) ++page_starts;
  }
  EXPECT_GE(headings, 3);
  EXPECT_GE(page_starts, 3);
  EXPECT_EQ(rendered.page.width, 11906);
}

// The engine's story positions and the view's must agree, or the window
// opens on the wrong paragraph: find placeholders all through the template
// (after its tables, fields and page breaks) and look where they land.
TEST(TemplateRenderTest, TheEnginesSelectionLandsOnTheSameTextInTheView) {
  auto application = server::Application::Create();
  application->Get(u"Documents").AsObject()->Call(u"Open", {Variant::String(rt::FromUtf8(DOLMET_TEMPLATE_FILE))}, {});
  automation::ObjectPtr selection = application->Get(u"Selection").AsObject();
  auto document = std::static_pointer_cast<server::Document>(application->Get(u"ActiveDocument").AsObject());
  ServerViewedDocument viewed(document);
  RenderedDocument rendered = RenderDocument(viewed, 96);
  for (const char16_t* placeholder : {u"вуза", u"фамилия ру", u"город", u"шаблоны_общего_описания",
                                      u"шаблоны_постановки_задачи", u"шаблоны_заключения"}) {
    selection->Call(u"HomeKey", {}, {{u"Unit", Variant::Long(6)}});
    automation::ObjectPtr find = selection->Get(u"Find").AsObject();
    find->Let(u"Text", Variant::String(placeholder));
    ASSERT_TRUE(find->Call(u"Execute", {}, {}).AsBoolean()) << rt::ToUtf8(placeholder);
    int position = rendered.TextPosition(viewed.SelectionStart(), *rendered.text);
    QTextCursor cursor(rendered.text.get());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_TRUE(cursor.selectedText().startsWith(QString::fromStdU16String(placeholder)))
        << rt::ToUtf8(placeholder) << " at " << viewed.SelectionStart() << ": " << cursor.selectedText().toStdString();
  }
}

}  // namespace
}  // namespace word::view
