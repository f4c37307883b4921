// The contents update (F9) and the window number headings alike: on each case of the
// numbering table, every heading's number in its contents entry is the label the window
// draws in front of the heading.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTextBlock>

#include <map>
#include <memory>
#include <string>

#include "fixture_document.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/server/toc_update.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/wml/xml.h"
#include "tests/platform/word/wml/numbering_cases.h"

namespace word::view {
namespace {

using wml::testing::CountingCase;

const char* kStyles =
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
    R"(</w:style>)";

// A contents field, then one heading per paragraph of the case, each "H<index>" in the case's list.
std::string Body(const CountingCase& c) {
  std::string body =
      R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> TOC \o "1-9" )"
      R"(</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>F9</w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
  for (size_t i = 0; i < c.paragraphs.size(); ++i) {
    body += R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/><w:numPr><w:ilvl w:val=")" +
            std::to_string(c.paragraphs[i].level) + R"("/><w:numId w:val=")" + std::to_string(c.paragraphs[i].num_id) +
            R"("/></w:numPr></w:pPr><w:r><w:t>H)" + std::to_string(i) + "</w:t></w:r></w:p>";
  }
  return body;
}

// Each heading's number as the window draws it: the text before the tab that ends its label.
std::map<int, QString> WindowNumbers(const testing::FixtureDocument& document) {
  std::map<int, QString> numbers;
  const RenderedDocument rendered = RenderDocument(document, 96);
  const QRegularExpression heading("^(?:(.*)\\t)?H(\\d+)$");
  for (QTextBlock block = rendered.text->begin(); block.isValid(); block = block.next()) {
    if (const QRegularExpressionMatch match = heading.match(block.text()); match.hasMatch()) {
      numbers[match.captured(2).toInt()] = match.captured(1);
    }
  }
  return numbers;
}

// Each heading's number as the updated contents write it: "number<TAB>H<index><TAB>page".
std::map<int, QString> ContentsNumbers(const testing::FixtureDocument& document) {
  package::Package package;
  package.Set("[Content_Types].xml",
              R"(<?xml version="1.0" encoding="UTF-8"?>)"
              R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
              R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
              R"(<Default Extension="xml" ContentType="application/xml"/>)"
              R"(<Override PartName="/word/document.xml" )"
              R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
              R"(<Override PartName="/word/styles.xml" )"
              R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
              R"(<Override PartName="/word/numbering.xml" )"
              R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>)"
              R"(</Types>)");
  for (const auto& [name, bytes] : document.parts) package.Set(name, bytes);
  const auto engine = std::make_shared<server::Engine>();
  const auto opened = server::Document::Create(engine, std::move(package), u"Документ1", {});
  server::UpdateTablesOfContents(*opened, [](long) { return u"1"; });

  std::map<int, QString> numbers;
  const std::string main = opened->CurrentPackage().Get("word/document.xml");
  const pugi::xml_document dom = wml::ParseXml(main, "word/document.xml");
  const QRegularExpression entry("^(?:(.*)\\t)?H(\\d+)\\t1$");
  for (pugi::xpath_node hit : dom.select_nodes("//w:p[starts-with(w:pPr/w:pStyle/@w:val, 'TOC')]")) {
    QString text;
    pugi::xpath_node_set pieces = hit.node().select_nodes(".//w:t | .//w:r/w:tab");
    pieces.sort();
    for (pugi::xpath_node piece : pieces) {
      text += std::string_view(piece.node().name()) == "w:tab" ? QString("\t")
                                                               : QString::fromUtf8(piece.node().text().get());
    }
    if (const QRegularExpressionMatch match = entry.match(text); match.hasMatch()) {
      numbers[match.captured(2).toInt()] = match.captured(1);
    }
  }
  return numbers;
}

TEST(ListNumbersMatch, TheContentsNumberEachHeadingAsTheWindowDoes) {
  for (const CountingCase& c : wml::testing::CountingCases()) {
    if (!c.numbered) continue;
    const testing::FixtureDocument document(Body(c), kStyles, c.numbering);
    const std::map<int, QString> window = WindowNumbers(document);
    const std::map<int, QString> contents = ContentsNumbers(document);
    ASSERT_EQ(window.size(), c.paragraphs.size()) << c.name;
    ASSERT_EQ(contents.size(), c.paragraphs.size()) << c.name;
    for (size_t i = 0; i < c.paragraphs.size(); ++i) {
      const QString expected = QString::fromStdU16String(c.paragraphs[i].label ? c.paragraphs[i].label : u"");
      const int index = static_cast<int>(i);
      EXPECT_EQ(window.at(index), expected) << c.name << " heading " << i;
      EXPECT_EQ(contents.at(index), window.at(index)) << c.name << " heading " << i;
    }
  }
}

// Headings numbered by their styles alone: the list from Heading 1, the level from Heading 2
// based on it, as properties are inherited one by one.
TEST(ListNumbersMatch, HeadingsNumberedByTheirStylesAlone) {
  const std::string styles =
      R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
      R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
      R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style>)"
      R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Heading1"/>)"
      R"(<w:pPr><w:numPr><w:ilvl w:val="1"/></w:numPr></w:pPr></w:style>)";
  const std::string numbering = wml::testing::Abstract(0, wml::testing::Level(0, "%1.", "0", "upperRoman") +
                                                              wml::testing::Level(1, "%1.%2", "1", "lowerLetter")) +
                                wml::testing::List(1, 0);
  std::string body = Body(CountingCase{"", "", {}});
  int index = 0;
  for (const char* style : {"Heading1", "Heading2", "Heading2", "Heading1", "Heading2"}) {
    body += std::string(R"(<w:p><w:pPr><w:pStyle w:val=")") + style + R"("/></w:pPr><w:r><w:t>H)" +
            std::to_string(index++) + "</w:t></w:r></w:p>";
  }
  const testing::FixtureDocument document(body, styles, numbering);
  const std::map<int, QString> expected = {{0, "."}, {1, ".a"}, {2, ".b"}, {3, "I."}, {4, "I.a"}};
  EXPECT_EQ(WindowNumbers(document), expected);
  EXPECT_EQ(ContentsNumbers(document), expected);
}

}  // namespace
}  // namespace word::view
