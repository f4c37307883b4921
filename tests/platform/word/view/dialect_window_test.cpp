// The window over documents that spell WordprocessingML their own way: another prefix, a
// default namespace, a prefix redeclared inside the body and the Strict namespaces. Each is
// made from the shipped template; the window shows what the w: original shows, every
// paragraph of the engine's story lands on its own text, and F9 numbers the headings.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTextBlock>

#include <string>

#include "contents_check.h"
#include "fake_services.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/view/server_viewed_document.h"
#include "tests/e2e/dialects.h"

namespace word::view {
namespace {

#ifdef DOLMET_TEMPLATE_FILE
struct Dialect {
  const char* name;
  std::string (*make)(const std::string&);
};

const Dialect kDialects[] = {
    {"other prefix", e2e::OtherPrefix},
    {"default namespace", e2e::DefaultNamespace},
    {"prefix redeclared inside the body", e2e::RedeclaredInBody},
    {"Strict namespaces", e2e::Strict},
};

std::string TemplateBytes() { return package::Package::ReadFile(DOLMET_TEMPLATE_FILE).WriteBytes(); }

std::shared_ptr<server::Document> Open(const std::string& docx) {
  return server::Document::Create(std::make_shared<server::Engine>(), package::Package::ReadBytes(docx), u"Документ1",
                                  {});
}

// The story's text from `start` to the first character that is not part of a line's words
// (a mark, a tab, a break), at most 20 characters.
QString StoryWords(const std::u16string& story, size_t start) {
  QString words;
  for (size_t i = start; i < story.size() && words.size() < 20 && story[i] >= 0x20; ++i) words += QChar(story[i]);
  return words;
}

// Every paragraph of the engine's story starts, in the window, with its own words.
void ExpectEachParagraphAtItsWords(const server::Document& document, const RenderedDocument& rendered) {
  const std::u16string story = document.story().StreamText();
  int paragraphs = 0;
  for (size_t start = 0; start < story.size();) {
    size_t end = story.find_first_of(u"\r\a\f", start);
    if (end == std::u16string::npos) end = story.size();
    if (QString words = StoryWords(story, start); !words.trimmed().isEmpty()) {
      QTextCursor cursor(rendered.text.get());
      cursor.setPosition(rendered.TextPosition(static_cast<long>(start), *rendered.text));
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      EXPECT_TRUE(cursor.selectedText().startsWith(words))
          << "story " << start << ": " << words.toStdString() << " / window: " << cursor.selectedText().toStdString();
      ++paragraphs;
    }
    start = end + 1;
  }
  EXPECT_GE(paragraphs, 30);
}

TEST(DialectWindowTest, EachDialectShowsTheStorysTextAtItsPositions) {
  const std::string original = TemplateBytes();
  const QString expected = RenderDocument(ServerViewedDocument(Open(original)), 96).text->toPlainText();
  ASSERT_TRUE(expected.contains("ПОЯСНИТЕЛЬНАЯ ЗАПИСКА"));
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.name);
    std::shared_ptr<server::Document> document = Open(dialect.make(original));
    RenderedDocument rendered = RenderDocument(ServerViewedDocument(document), 96);
    ASSERT_TRUE(rendered.problem.empty()) << rt::ToUtf8(rendered.problem);
    EXPECT_EQ(rendered.text->toPlainText(), expected);
    ExpectEachParagraphAtItsWords(*document, rendered);
  }
}

// The window reads the engine's story as it stands after edits (not as it
// was read from the file): new paragraphs show, at the story's positions.
TEST(DialectWindowTest, AnEditedStoryShowsItsEditsAtItsPositions) {
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.name);
    std::shared_ptr<server::Document> document = Open(dialect.make(TemplateBytes()));
    story::Story& story = document->story();
    const long middle = story.End() / 2;
    story.InsertText(middle, u"Вставка\rновый абзац\tс табуляцией\r");
    story.InsertText(0, u"Самое начало\r");
    RenderedDocument rendered = RenderDocument(ServerViewedDocument(document), 96);
    ASSERT_TRUE(rendered.problem.empty()) << rt::ToUtf8(rendered.problem);
    const QString text = rendered.text->toPlainText();
    EXPECT_TRUE(text.startsWith("Самое начало"));
    EXPECT_TRUE(text.contains("новый абзац\tс табуляцией"));
    ExpectEachParagraphAtItsWords(*document, rendered);
  }
}

// F9 in a document that does not call its namespace w: numbers each heading with the page
// the window puts it on.
TEST(DialectWindowTest, TheContentsUpdateNumbersTheHeadingsOfAnOtherPrefixDocument) {
  std::shared_ptr<server::Document> document = Open(e2e::OtherPrefix(TemplateBytes()));
  SetProgramName(u"Dolmet");
  auto window = std::make_unique<DocumentWindow>(
      std::make_shared<ServerViewedDocument>(document),
      WindowServices{std::make_shared<testing::FakeChooser>(), std::make_shared<testing::FakePrompter>(),
                     std::make_shared<testing::FakeOpener>()});
  window->UpdateContentsAction()->trigger();
  EXPECT_FALSE(document->Saved());
  testing::ContentsAndHeadings found = testing::ReadContentsAndHeadings(*window);
  EXPECT_GE(found.headings.size(), 5);
  EXPECT_EQ(found.entries, found.headings);
}
#endif

}  // namespace
}  // namespace word::view
