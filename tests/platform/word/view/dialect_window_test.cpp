// The window over documents that spell WordprocessingML their own way: another prefix, a
// default namespace, a prefix redeclared inside the body and the Strict namespaces. Each is
// made from the shipped template; the window shows what the w: original shows, every
// paragraph of the engine's story lands on its own text, and F9 numbers the headings.
#include <QApplication>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <pugixml.hpp>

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
#include "platform/word/wml/xml.h"

namespace word::view {
namespace {

#ifdef DOLMET_TEMPLATE_FILE
constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Renames, below and with `node`, every element (and with `attributes` every attribute)
// written "w:x" to `prefix` + "x".
void Rename(pugi::xml_node node, const std::string& prefix, bool attributes) {
  for (pugi::xml_node n = node; n;) {
    if (n.type() == pugi::node_element) {
      std::string_view name = n.name();
      if (name.starts_with("w:")) n.set_name((prefix + std::string(name.substr(2))).c_str());
      for (pugi::xml_attribute a : n.attributes()) {
        std::string_view attribute = a.name();
        if (attributes && attribute.starts_with("w:")) a.set_name((prefix + std::string(attribute.substr(2))).c_str());
      }
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent();
    if (!n || n == node) break;
    n = n.next_sibling();
  }
}

// Every WordprocessingML part of the package changed by `change`.
std::string EachWordPart(const std::string& docx, const std::function<void(const std::string&, pugi::xml_node)>& change) {
  package::Package package = package::Package::ReadBytes(docx);
  for (const std::string& name : package.Names()) {
    if (!name.ends_with(".xml") || name == "[Content_Types].xml") continue;
    pugi::xml_document doc = wml::ParseXml(package.Get(name), name);
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.attribute("xmlns:w").value()) != kW) continue;
    change(name, root);
    package.Set(name, wml::SerializeXml(doc));
  }
  return package.WriteBytes();
}

std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

std::string OtherPrefix(const std::string& docx) {
  return EachWordPart(docx, [](const std::string&, pugi::xml_node root) {
    Rename(root, "ns0:", true);
    root.attribute("xmlns:w").set_name("xmlns:ns0");
  });
}

std::string DefaultNamespace(const std::string& docx) {
  return EachWordPart(docx, [](const std::string&, pugi::xml_node root) {
    // Attributes keep w: (an unprefixed attribute is in no namespace).
    Rename(root, "", false);
    root.prepend_attribute("xmlns").set_value(std::string(kW).c_str());
  });
}

std::string RedeclaredInBody(const std::string& docx) {
  return EachWordPart(docx, [](const std::string& name, pugi::xml_node root) {
    if (name != "word/document.xml") return;
    pugi::xml_node body = root.child("w:body");
    body.append_attribute("xmlns:x").set_value(std::string(kW).c_str());
    for (pugi::xml_node child : body.children()) Rename(child, "x:", true);
  });
}

std::string Strict(const std::string& docx) {
  static const std::pair<std::string_view, std::string_view> kUris[] = {
      {kW, "http://purl.oclc.org/ooxml/wordprocessingml/main"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
       "http://purl.oclc.org/ooxml/officeDocument/relationships"},
      {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
       "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"},
      {"http://schemas.openxmlformats.org/drawingml/2006/main", "http://purl.oclc.org/ooxml/drawingml/main"},
      {"http://schemas.openxmlformats.org/drawingml/2006/picture", "http://purl.oclc.org/ooxml/drawingml/picture"},
  };
  package::Package package = package::Package::ReadBytes(docx);
  for (const std::string& name : package.Names()) {
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    std::string bytes = package.Get(name);
    for (const auto& [from, to] : kUris) bytes = Replaced(std::move(bytes), from, to);
    package.Set(name, std::move(bytes));
  }
  return package.WriteBytes();
}

struct Dialect {
  const char* name;
  std::string (*make)(const std::string&);
};

const Dialect kDialects[] = {
    {"other prefix", OtherPrefix},
    {"default namespace", DefaultNamespace},
    {"prefix redeclared inside the body", RedeclaredInBody},
    {"Strict namespaces", Strict},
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
    // Every paragraph of the engine's story starts, in the window, with its own words.
    const std::u16string story = document->story().StreamText();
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
}

// F9 in a document that does not call its namespace w: numbers each heading with the page
// the window puts it on.
TEST(DialectWindowTest, TheContentsUpdateNumbersTheHeadingsOfAnOtherPrefixDocument) {
  std::shared_ptr<server::Document> document = Open(OtherPrefix(TemplateBytes()));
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
