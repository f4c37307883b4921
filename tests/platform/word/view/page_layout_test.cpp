// Pagination of small documents: where pages break, which header or footer a
// page takes, and the page numbers it prints.
#include "platform/word/view/page_layout.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "fixture_document.h"
#include "platform/word/view/page_painter.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

constexpr double kPpi = 96;
// A small sheet, so that a few paragraphs fill a page: 6000 × 4000 twips
// with half-inch margins leave about 170 pixels of text height.
constexpr const char* kSmallPage = R"(<w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/>)";

std::string Paragraph(const std::string& text, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}
std::string Fillers(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += Paragraph("Строка " + std::to_string(i));
  return body;
}
std::string BodySection(const std::string& extra = "") {
  return std::string("<w:sectPr>") + extra + kSmallPage + "</w:sectPr>";
}

struct Laid {
  explicit Laid(const std::string& body) : document(body) { Layout(); }
  void Layout() {
    rendered = RenderDocument(document, kPpi);
    layout = LayOutPages(rendered, *rendered.text);
  }
  int PageOf(const QString& needle) const {
    for (QTextBlock block = rendered.text->begin(); block.isValid(); block = block.next()) {
      if (block.text().contains(needle)) return layout.PageOf(*rendered.text, block.position());
    }
    ADD_FAILURE() << "no block with " << needle.toStdString();
    return -1;
  }
  // Adds a header or footer part to the package, with relationship `id`.
  void AddPart(const std::string& id, const std::string& kind, const std::string& content) {
    std::string name = id + ".xml";
    document.parts["word/" + name] =
        "<w:" + kind + R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + content +
        "</w:" + kind + ">";
    std::string& rels = document.parts["word/_rels/document.xml.rels"];
    rels.insert(rels.find("</Relationships>"),
                R"(<Relationship Id=")" + id +
                    R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + kind +
                    R"(" Target=")" + name + R"("/>)");
  }
  FixtureDocument document;
  RenderedDocument rendered;
  PageLayout layout;
};

TEST(PageLayoutTest, BreaksFallWhereTheDocumentAsks) {
  struct Case {
    const char* name;
    std::string body;
    const char* text;  // a paragraph and the page it must start on
    int page;
    size_t pages;
  } cases[] = {
      {"one short page", Fillers(2) + BodySection(), "Строка 1", 0, 1},
      {"a page break in a run", Paragraph("До") + "<w:p><w:r><w:br w:type=\"page\"/><w:t>После</w:t></w:r></w:p>" + BodySection(),
       "После", 1, 2},
      {"page break before", Paragraph("До") + Paragraph("После", "<w:pageBreakBefore/>") + BodySection(), "После",
       1, 2},
      {"text overflows the page", Fillers(30) + BodySection(), "Строка 29", 2, 3},
      {"a section ends with a new page",
       "<w:p><w:pPr><w:sectPr>" + std::string(kSmallPage) + "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" +
           Paragraph("Второй") + BodySection(),
       "Второй", 1, 2},
      {"a continuous section goes on on the same page",
       "<w:p><w:pPr><w:sectPr>" + std::string(kSmallPage) +
           "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" + Paragraph("Второй") +
           BodySection("<w:type w:val=\"continuous\"/>"),
       "Второй", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Laid laid(c.body);
    EXPECT_EQ(laid.PageOf(c.text), c.page);
    EXPECT_EQ(laid.layout.pages.size(), c.pages);
  }
}

// Wherever the heading falls, it never ends a page: it moves to the page of
// the paragraph it keeps with. Without keepNext, some filler count does leave
// it alone at a page's foot.
TEST(PageLayoutTest, AKeepWithNextHeadingNeverEndsAPage) {
  bool alone_without_keep = false;
  for (int fillers = 1; fillers < 20; ++fillers) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(::testing::Message() << fillers << " fillers, keepNext " << keep);
      Laid laid(Fillers(fillers) + Paragraph("Заголовок", keep ? "<w:keepNext/>" : "") + Paragraph("Текст") +
                BodySection());
      if (keep) EXPECT_EQ(laid.PageOf("Заголовок"), laid.PageOf("Текст"));
      else alone_without_keep |= laid.PageOf("Заголовок") != laid.PageOf("Текст");
    }
  }
  EXPECT_TRUE(alone_without_keep);
}

TEST(PageLayoutTest, KeepLinesMovesTheWholeParagraph) {
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += "слово ";
  bool split_without_keep = false;
  for (int fillers = 1; fillers < 12; ++fillers) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(::testing::Message() << fillers << " fillers, keepLines " << keep);
      Laid laid(Fillers(fillers) + Paragraph(long_text, keep ? "<w:keepLines/>" : "") + BodySection());
      QTextBlock block = laid.rendered.text->lastBlock();
      while (block.isValid() && !block.text().startsWith("слово")) block = block.previous();
      ASSERT_TRUE(block.isValid());
      int first = laid.layout.PageOf(*laid.rendered.text, block.position());
      int last = laid.layout.PageOf(*laid.rendered.text, block.position() + block.length() - 2);
      if (keep) EXPECT_EQ(first, last);
      else split_without_keep |= first != last;
    }
  }
  EXPECT_TRUE(split_without_keep);
}

// Widow control is on unless the document turns it off: no page ends with a
// paragraph's first line alone or starts with its last line alone.
TEST(PageLayoutTest, WidowControlIsOnUnlessTurnedOff) {
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += "слово ";
  bool alone_when_off = false;
  for (int fillers = 1; fillers < 12; ++fillers) {
    for (bool off : {false, true}) {
      SCOPED_TRACE(::testing::Message() << fillers << " fillers, widow control off " << off);
      Laid laid(Fillers(fillers) + Paragraph(long_text, off ? "<w:widowControl w:val=\"0\"/>" : "") + BodySection());
      QTextBlock block = laid.rendered.text->lastBlock();
      while (block.isValid() && !block.text().startsWith("слово")) block = block.previous();
      ASSERT_TRUE(block.isValid());
      QTextLayout* lines = block.layout();
      std::vector<int> pages;
      for (int i = 0; i < lines->lineCount(); ++i) {
        pages.push_back(laid.layout.PageOf(*laid.rendered.text, block.position() + lines->lineAt(i).textStart()));
      }
      size_t n = pages.size();
      ASSERT_GE(n, 4u);
      bool alone = pages[0] != pages[1] || pages[n - 2] != pages[n - 1];
      if (off) alone_when_off |= alone;
      else EXPECT_FALSE(alone);
    }
  }
  EXPECT_TRUE(alone_when_off);
}

TEST(PageLayoutTest, HeadersAndFootersByPageKind) {
  struct Case {
    const char* name;
    std::string section;  // inside the body's sectPr
    bool even_and_odd;
    std::vector<std::string> footers;  // per page of three
  } cases[] = {
      {"one footer for all", R"(<w:footerReference w:type="default" r:id="fDefault"/>)", false,
       {"word/fDefault.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"a distinct first page",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="first" r:id="fFirst"/><w:titlePg/>)",
       false, {"word/fFirst.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"a first footer without titlePg is not used",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="first" r:id="fFirst"/>)",
       false, {"word/fDefault.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"even and odd pages",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="even" r:id="fEven"/>)",
       true, {"word/fDefault.xml", "word/fEven.xml", "word/fDefault.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Laid laid(Paragraph("1") + Paragraph("2", "<w:pageBreakBefore/>") + Paragraph("3", "<w:pageBreakBefore/>") +
              BodySection(c.section));
    for (const char* id : {"fDefault", "fFirst", "fEven"}) {
      laid.AddPart(id, "ftr", Paragraph(std::string("Подвал ") + id));
    }
    if (c.even_and_odd) {
      laid.document.parts["word/settings.xml"] =
          R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:evenAndOddHeaders/></w:settings>)";
      std::string& rels = laid.document.parts["word/_rels/document.xml.rels"];
      rels.insert(rels.find("</Relationships>"),
                  R"(<Relationship Id="rSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)");
    }
    laid.Layout();
    ASSERT_EQ(laid.layout.pages.size(), 3u);
    PagePainter painter(laid.document, laid.rendered, laid.layout);
    for (size_t page = 0; page < 3; ++page) EXPECT_EQ(painter.FooterPart(page), c.footers[page]) << page;
  }
}

TEST(PageLayoutTest, ASectionWithoutItsOwnFooterTakesThePreviousOne) {
  Laid laid("<w:p><w:pPr><w:sectPr><w:footerReference w:type=\"default\" r:id=\"fDefault\"/>" +
            std::string(kSmallPage) + "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" +
            Paragraph("Второй") + BodySection());
  laid.AddPart("fDefault", "ftr", Paragraph("Подвал"));
  laid.Layout();
  PagePainter painter(laid.document, laid.rendered, laid.layout);
  ASSERT_EQ(laid.layout.pages.size(), 2u);
  EXPECT_EQ(painter.FooterPart(1), "word/fDefault.xml");
}

TEST(PageLayoutTest, PageNumbersFollowTheSectionsFormatAndRestart) {
  // Three pages of a first section, then two of a second that restarts at 1 in roman numerals.
  std::string first_section = "<w:p><w:pPr><w:sectPr>" + std::string(kSmallPage) +
                              "</w:sectPr></w:pPr><w:r><w:t>Конец первого</w:t></w:r></w:p>";
  Laid laid(Paragraph("1") + Paragraph("2", "<w:pageBreakBefore/>") + first_section + Paragraph("i") +
            Paragraph("ii", "<w:pageBreakBefore/>") +
            BodySection(R"(<w:pgNumType w:fmt="lowerRoman" w:start="1"/>)"));
  ASSERT_EQ(laid.layout.pages.size(), 4u);
  struct Expected {
    const char* page;
    const char* section_pages;
  } expected[] = {{"1", "2"}, {"2", "2"}, {"i", "2"}, {"ii", "2"}};
  for (size_t page = 0; page < 4; ++page) {
    PageFieldValues values = PageFields(laid.rendered, laid.layout, page);
    EXPECT_EQ(values.page, expected[page].page) << page;
    EXPECT_EQ(values.pages, "4");
    EXPECT_EQ(values.section_pages, expected[page].section_pages);
  }
}

TEST(PageLayoutTest, PageFieldsInAFooterShowThePagesValues) {
  FixtureDocument document(Paragraph("x") + BodySection());
  document.parts["word/footer.xml"] =
      R"(<w:ftr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p>)"
      R"(<w:r><w:t xml:space="preserve">Стр. </w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE \* MERGEFORMAT </w:instrText></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)"
      R"(<w:r><w:t xml:space="preserve"> из </w:t></w:r><w:fldSimple w:instr=" NUMPAGES "><w:r><w:t>9</w:t></w:r></w:fldSimple>)"
      R"(<w:r><w:t xml:space="preserve">, </w:t></w:r><w:fldSimple w:instr="DATE"><w:r><w:t>дата</w:t></w:r></w:fldSimple>)"
      R"(</w:p></w:ftr>)";
  std::unique_ptr<QTextDocument> footer =
      RenderHeaderFooter(document, "word/footer.xml", RenderDocument(document, kPpi), PageFieldValues{"iv", "12", "3"});
  ASSERT_TRUE(footer);
  // Page fields show the page's values; any other field keeps its stored result.
  EXPECT_EQ(footer->toPlainText(), "Стр. iv из 12, дата");
}

TEST(PageLayoutTest, PageNumberFormats) {
  struct Case {
    int number;
    const char* format;
    const char* text;
  } cases[] = {{4, "decimal", "4"},        {4, "upperRoman", "IV"},   {1994, "lowerRoman", "mcmxciv"},
               {1, "upperLetter", "A"},    {28, "lowerLetter", "bb"}, {7, "ordinalText", "7"},
               {0, "upperRoman", "0"}};
  for (const Case& c : cases) EXPECT_EQ(PageNumberText(c.number, c.format), c.text) << c.format << c.number;
}

TEST(PageLayoutTest, ALandscapeSecondSectionHasWideSheets) {
  std::string portrait = R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1701" w:right="850"/>)";
  std::string landscape = R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134"/>)";
  std::string words;
  for (int i = 0; i < 60; ++i) words += "слово ";
  FixtureDocument document("<w:p><w:pPr><w:sectPr>" + portrait + "</w:sectPr></w:pPr><w:r><w:t>" + words +
                           "</w:t></w:r></w:p><w:p><w:r><w:t>" + words + "</w:t></w:r></w:p><w:sectPr>" +
                           landscape + "</w:sectPr>");
  RenderedDocument rendered = RenderDocument(document, kPpi);
  PageLayout layout = LayOutPages(rendered, *rendered.text);
  ASSERT_EQ(layout.pages.size(), 2u);
  PagePainter painter(document, rendered, layout);
  EXPECT_LT(painter.PageSize(0).width(), painter.PageSize(0).height());
  EXPECT_GT(painter.PageSize(1).width(), painter.PageSize(1).height());
  EXPECT_NEAR(painter.PageSize(1).width(), 16838 / 15.0, 1e-9);
  // Each section's text fills its own width: the portrait one wraps into more lines.
  QTextBlock first = rendered.text->begin();
  QTextBlock second = first.next();
  EXPECT_GT(first.layout()->lineCount(), second.layout()->lineCount());
  double portrait_width = (11906 - 1701 - 850) / 15.0;
  EXPECT_LE(first.layout()->boundingRect().width(), portrait_width + 1);
  EXPECT_GT(second.layout()->boundingRect().width(), portrait_width + 50);
}

// Ink between the end of an entry's text and its page number, on the entry's line.
int LeaderInk(const std::string& leader) {
  std::string attribute = leader.empty() ? "" : " w:leader=\"" + leader + "\"";
  FixtureDocument document(
      Paragraph("Введение\t3", "<w:tabs><w:tab w:val=\"right\" w:pos=\"4500\"" + attribute + "/></w:tabs>") +
      BodySection());
  RenderedDocument rendered = RenderDocument(document, kPpi);
  PageLayout layout = LayOutPages(rendered, *rendered.text);
  PagePainter painter(document, rendered, layout);
  QSizeF size = painter.PageSize(0);
  QImage image(size.toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter on(&image);
    painter.Paint(on, 0, 1);
  }
  QTextLine line = rendered.text->begin().layout()->lineAt(0);
  double left = 720 / 15.0;
  int from = static_cast<int>(left + line.cursorToX(8) + 6), to = static_cast<int>(left + line.cursorToX(9) - 6);
  int top = static_cast<int>(720 / 15.0 + line.y()), bottom = static_cast<int>(top + line.height());
  int ink = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = from; x < to; ++x) ink += qGray(image.pixel(x, y)) < 160;
  }
  EXPECT_GT(to - from, 50) << "the tab leaves room for a leader";
  return ink;
}

TEST(PageLayoutTest, TabStopsWithALeaderDrawIt) {
  EXPECT_GT(LeaderInk("dot"), 10);
  EXPECT_GT(LeaderInk("hyphen"), 10);
  EXPECT_EQ(LeaderInk(""), 0);
  EXPECT_EQ(LeaderInk("none"), 0);
}

}  // namespace
}  // namespace word::view
