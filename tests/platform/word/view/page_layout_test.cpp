// Pagination of small documents: where pages break, which header or footer a
// page takes, and the page numbers it prints.
#include "platform/word/view/page_layout.h"

#include <map>

#include <gtest/gtest.h>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include "fixture_document.h"
#include "platform/word/view/internal/leader_marks.h"
#include "platform/word/view/page_painter.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

constexpr double kPpi = 96;
// A small sheet, so that a few paragraphs fill a page: 6000 × 4000 twips
// with half-inch margins leave about 170 pixels of text height.
constexpr const char* kSmallPage =
    R"(<w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/>)";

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
    document.parts["word/" + name] = "<w:" + kind +
                                     R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                                     content + "</w:" + kind + ">";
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
      {"a page break in a run",
       Paragraph("До") + "<w:p><w:r><w:br w:type=\"page\"/><w:t>После</w:t></w:r></w:p>" + BodySection(), "После", 1,
       2},
      {"page break before", Paragraph("До") + Paragraph("После", "<w:pageBreakBefore/>") + BodySection(), "После", 1,
       2},
      {"text overflows the page", Fillers(30) + BodySection(), "Строка 29", 2, 3},
      {"a section ends with a new page",
       "<w:p><w:pPr><w:sectPr>" + std::string(kSmallPage) + "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" +
           Paragraph("Второй") + BodySection(),
       "Второй", 1, 2},
      {"a continuous section goes on on the same page",
       "<w:p><w:pPr><w:sectPr>" + std::string(kSmallPage) + "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" +
           Paragraph("Второй") + BodySection("<w:type w:val=\"continuous\"/>"),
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
      if (keep)
        EXPECT_EQ(laid.PageOf("Заголовок"), laid.PageOf("Текст"));
      else
        alone_without_keep |= laid.PageOf("Заголовок") != laid.PageOf("Текст");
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
      if (keep)
        EXPECT_EQ(first, last);
      else
        split_without_keep |= first != last;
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
      pages.reserve(static_cast<size_t>(lines->lineCount()));
      for (int i = 0; i < lines->lineCount(); ++i) {
        pages.push_back(laid.layout.PageOf(*laid.rendered.text, block.position() + lines->lineAt(i).textStart()));
      }
      size_t n = pages.size();
      ASSERT_GE(n, 4u);
      bool alone = pages[0] != pages[1] || pages[n - 2] != pages[n - 1];
      if (off)
        alone_when_off |= alone;
      else
        EXPECT_FALSE(alone);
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
      {"one footer for all",
       R"(<w:footerReference w:type="default" r:id="fDefault"/>)",
       false,
       {"word/fDefault.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"a distinct first page",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="first" r:id="fFirst"/><w:titlePg/>)",
       false,
       {"word/fFirst.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"a first footer without titlePg is not used",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="first" r:id="fFirst"/>)",
       false,
       {"word/fDefault.xml", "word/fDefault.xml", "word/fDefault.xml"}},
      {"even and odd pages",
       R"(<w:footerReference w:type="default" r:id="fDefault"/><w:footerReference w:type="even" r:id="fEven"/>)",
       true,
       {"word/fDefault.xml", "word/fEven.xml", "word/fDefault.xml"}},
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
      rels.insert(
          rels.find("</Relationships>"),
          R"(<Relationship Id="rSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)");
    }
    laid.Layout();
    ASSERT_EQ(laid.layout.pages.size(), 3u);
    PagePainter painter(laid.document, laid.rendered, laid.layout);
    for (size_t page = 0; page < 3; ++page) EXPECT_EQ(painter.FooterPart(page), c.footers[page]) << page;
  }
}

// A header taller than the room above the text pushes the text down, a tall
// footer pushes it up, as Word lays them out: fewer lines fit on the page.
TEST(PageLayoutTest, AHeaderOrFooterTallerThanItsMarginPushesTheText) {
  struct Case {
    const char* name;
    int header_lines, footer_lines;  // 0: none
    bool pushed_down, pushed_up;
  } cases[] = {
      {"no header or footer", 0, 0, false, false},
      {"a one-line header fits above the text", 1, 0, false, false},
      {"a five-line header pushes the text down", 5, 0, true, false},
      {"a five-line footer pushes the text up", 0, 5, false, true},
      {"both", 5, 5, true, true},
  };
  Laid plain(Fillers(30) + BodySection());
  const size_t plain_pages = plain.layout.pages.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string references;
    if (c.header_lines) references += R"(<w:headerReference w:type="default" r:id="hDefault"/>)";
    if (c.footer_lines) references += R"(<w:footerReference w:type="default" r:id="fDefault"/>)";
    Laid laid(Fillers(30) + BodySection(references));
    laid.AddPart("hDefault", "hdr", Fillers(c.header_lines));
    laid.AddPart("fDefault", "ftr", Fillers(c.footer_lines));
    laid.rendered = RenderDocument(laid.document, kPpi);
    PartHeight heights = MeasureHeadersAndFooters(laid.document, laid.rendered);
    laid.layout = LayOutPages(laid.rendered, *laid.rendered.text, heights);
    const PageGeometry& sheet = laid.rendered.sections.at(0).page;
    const LaidOutPage& first = laid.layout.pages.at(0);
    double header_bottom =
        laid.rendered.PagePixels(sheet.header) + (c.header_lines ? heights("word/hDefault.xml", 0) : 0);
    double footer_top = laid.rendered.PagePixels(sheet.footer) + (c.footer_lines ? heights("word/fDefault.xml", 0) : 0);
    EXPECT_DOUBLE_EQ(first.margin_top, c.pushed_down ? header_bottom : laid.rendered.PagePixels(sheet.top));
    EXPECT_DOUBLE_EQ(first.margin_bottom, c.pushed_up ? footer_top : laid.rendered.PagePixels(sheet.bottom));
    // Every page keeps its text between the margins as printed.
    for (const LaidOutPage& page : laid.layout.pages) {
      EXPECT_LE(page.bottom - page.top,
                laid.rendered.PagePixels(sheet.height) - page.margin_top - page.margin_bottom + 0.5);
    }
    if (c.pushed_down || c.pushed_up)
      EXPECT_GT(laid.layout.pages.size(), plain_pages);
    else
      EXPECT_EQ(laid.layout.pages.size(), plain_pages);
  }
}

TEST(PageLayoutTest, ASectionWithoutItsOwnFooterTakesThePreviousOne) {
  Laid laid("<w:p><w:pPr><w:sectPr><w:footerReference w:type=\"default\" r:id=\"fDefault\"/>" +
            std::string(kSmallPage) + "</w:sectPr></w:pPr><w:r><w:t>Первый</w:t></w:r></w:p>" + Paragraph("Второй") +
            BodySection());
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
            Paragraph("ii", "<w:pageBreakBefore/>") + BodySection(R"(<w:pgNumType w:fmt="lowerRoman" w:start="1"/>)"));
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

// A section that starts on an even or odd page gets the blank page Word prints
// before it when it would otherwise start on the other kind, judged by the
// page numbers as printed (a restart counts). The blank page is the previous
// section's: its footer and its page count.
TEST(PageLayoutTest, AnEvenOrOddSectionStartInsertsTheBlankPageWordPrints) {
  struct Case {
    const char* name;
    int first_pages;     // pages of the first section
    std::string second;  // inside the second section's sectPr
    size_t pages;
    const char* numbers;  // each page's number as printed, "_" after a blank page's
  } cases[] = {
      {"odd after one page", 1, R"(<w:type w:val="oddPage"/>)", 3, "1 2_ 3"},
      {"odd after two pages", 2, R"(<w:type w:val="oddPage"/>)", 3, "1 2 3"},
      {"even after one page", 1, R"(<w:type w:val="evenPage"/>)", 2, "1 2"},
      {"even after two pages", 2, R"(<w:type w:val="evenPage"/>)", 4, "1 2 3_ 4"},
      {"odd restarting at 1", 1, R"(<w:type w:val="oddPage"/><w:pgNumType w:start="1"/>)", 2, "1 1"},
      {"odd restarting at 2", 1, R"(<w:type w:val="oddPage"/><w:pgNumType w:start="2"/>)", 3, "1 2_ 2"},
      {"next page is never padded", 1, "", 2, "1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string first = Paragraph("1");
    for (int p = 1; p < c.first_pages; ++p) first += Paragraph(std::to_string(p + 1), "<w:pageBreakBefore/>");
    first += "<w:p><w:pPr><w:sectPr><w:footerReference w:type=\"default\" r:id=\"fDefault\"/>" +
             std::string(kSmallPage) + "</w:sectPr></w:pPr></w:p>";
    Laid laid(first + Paragraph("Второй") + BodySection(c.second));
    laid.AddPart("fDefault", "ftr", Paragraph("Подвал"));
    laid.Layout();
    ASSERT_EQ(laid.layout.pages.size(), c.pages);
    std::string numbers;
    PagePainter painter(laid.document, laid.rendered, laid.layout);
    for (size_t page = 0; page < c.pages; ++page) {
      const LaidOutPage& laid_out = laid.layout.pages[page];
      numbers += (page ? " " : "") + PageFields(laid.rendered, laid.layout, page).page.toStdString();
      if (laid_out.blank) {
        numbers += "_";
        EXPECT_EQ(laid_out.section, 0);
        EXPECT_EQ(laid_out.top, laid_out.bottom);
        EXPECT_EQ(painter.FooterPart(page), "word/fDefault.xml");
      }
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(laid.PageOf("Второй"), static_cast<int>(c.pages) - 1);
    EXPECT_EQ(laid.layout.section_pages[0] + laid.layout.section_pages[1], static_cast<int>(c.pages));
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

// Page fields in the body show the value of the page they are laid out on,
// not their stored result; the text after them keeps its story positions.
TEST(PageLayoutTest, PageFieldsInTheBodyShowTheirPagesValues) {
  auto complex = [](const std::string& code, const std::string& stored) {
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )" + code +
           R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>)" + stored +
           R"(</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
  };
  auto simple = [](const std::string& code, const std::string& stored) {
    return R"(<w:fldSimple w:instr=" )" + code + R"( "><w:r><w:t>)" + stored + "</w:t></w:r></w:fldSimple>";
  };
  struct Case {
    const char* name;
    std::string field;
    std::string section;  // inside the body's sectPr
    long stored;          // the stored result's length
    const char* shown;    // the second page's paragraph
  } cases[] = {
      {"PAGE", complex("PAGE", "77777"), "", 5, "Стр. 2 из"},
      {"PAGE as a simple field", simple("PAGE \\* MERGEFORMAT", "77777"), "", 5, "Стр. 2 из"},
      {"NUMPAGES", complex("NUMPAGES", "9"), "", 1, "Стр. 3 из"},
      {"SECTIONPAGES without a stored result", simple("SECTIONPAGES", ""), "", 0, "Стр. 3 из"},
      {"PAGE in the section's format and restart", complex("PAGE", "1"),
       R"(<w:pgNumType w:fmt="upperRoman" w:start="4"/>)", 1, "Стр. V из"},
      {"any other field keeps its result", complex("DATE", "сегодня"), "", 7, "Стр. сегодня из"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureDocument document(Paragraph("Первая") + "<w:p><w:pPr><w:pageBreakBefore/></w:pPr>" +
                             R"(<w:r><w:t xml:space="preserve">Стр. </w:t></w:r>)" + c.field +
                             R"(<w:r><w:t xml:space="preserve"> из</w:t></w:r></w:p>)" +
                             Paragraph("Третья", "<w:pageBreakBefore/>") + BodySection(c.section));
    RenderedDocument rendered = RenderDocument(document, kPpi);
    PageLayout layout = LayOutPagesWithFields(rendered);
    ASSERT_EQ(layout.pages.size(), 3u);
    QTextBlock second = rendered.text->findBlock(rendered.TextPosition(7, *rendered.text));
    EXPECT_EQ(second.text(), c.shown);
    // "Первая¶", "Стр. ", the stored result, " из¶": the third page's paragraph
    // starts where the story says, whatever the value took the result's place.
    long third = 7 + 5 + c.stored + 3 + 1;
    QTextCursor at(rendered.text.get());
    at.setPosition(rendered.TextPosition(third, *rendered.text));
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_EQ(at.selectedText(), "Третья");
  }
}

TEST(PageLayoutTest, PageNumberFormats) {
  struct Case {
    int number;
    const char* format;
    const char* text;
  } cases[] = {{4, "decimal", "4"},      {4, "upperRoman", "IV"},   {1994, "lowerRoman", "mcmxciv"},
               {1, "upperLetter", "A"},  {28, "lowerLetter", "bb"}, {7, "ordinalText", "7"},
               {0, "upperRoman", "0"},   {3, "russianLower", "в"},  {5, "decimalZero", "05"},
               {-2, "lowerLetter", "-2"}};
  for (const Case& c : cases) EXPECT_EQ(PageNumberText(c.number, c.format), c.text) << c.format << c.number;
}

TEST(PageLayoutTest, ALandscapeSecondSectionHasWideSheets) {
  std::string portrait =
      R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1701" w:right="850"/>)";
  std::string landscape =
      R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134"/>)";
  std::string words;
  for (int i = 0; i < 60; ++i) words += "слово ";
  FixtureDocument document("<w:p><w:pPr><w:sectPr>" + portrait + "</w:sectPr></w:pPr><w:r><w:t>" + words +
                           "</w:t></w:r></w:p><w:p><w:r><w:t>" + words + "</w:t></w:r></w:p><w:sectPr>" + landscape +
                           "</w:sectPr>");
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

// Ink between the end of an entry's text and its page number, on the entry's line, drawn on
// an image that says it has `dots_per_inch` (a printer's or a PDF's resolution), or the
// screen's when 0.
int LeaderInk(const std::string& leader, int dots_per_inch = 0) {
  std::string attribute = leader.empty() ? "" : " w:leader=\"" + leader + "\"";
  FixtureDocument document(
      Paragraph("Введение\t3", "<w:tabs><w:tab w:val=\"right\" w:pos=\"4500\"" + attribute + "/></w:tabs>") +
      BodySection());
  RenderedDocument rendered = RenderDocument(document, kPpi);
  PageLayout layout = LayOutPages(rendered, *rendered.text);
  PagePainter painter(document, rendered, layout);
  QSizeF size = painter.PageSize(0);
  QImage image(size.toSize(), QImage::Format_RGB32);
  if (dots_per_inch > 0) {
    image.setDotsPerMeterX(qRound(dots_per_inch / 0.0254));
    image.setDotsPerMeterY(qRound(dots_per_inch / 0.0254));
  }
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
  // A printer or a PDF resolves a font's points at its own resolution: the marks must still
  // be the text's size there, not blots twelve times as large.
  const int on_screen = LeaderInk("dot");
  EXPECT_LT(LeaderInk("dot", 1200), 2 * on_screen);
  EXPECT_GT(LeaderInk("dot", 1200), on_screen / 2);
}

// A leader's marks stand on a grid of their own width, half a mark clear of either end of
// the tab: lines one under the other line up, and the last mark never touches the number.
TEST(PageLayoutTest, LeaderMarksStandOnTheirGridClearOfBothEnds) {
  struct Case {
    const char* name;
    double left, right, step;
    double first_x;
    int count;
  };
  const Case cases[] = {
      {"half a mark past the left end, on the grid", 3.2, 20, 1, 4, 15},
      {"the last one ending half a mark before the right end", 0, 10, 1, 1, 8},
      {"exactly room for the last one", 0, 11, 2, 2, 4},
      {"no room for one", 0, 2, 1, 1, 0},
      {"marks of no width", 0, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LeaderMarks marks = PlaceLeaderMarks(c.left, c.right, c.step);
    EXPECT_EQ(marks.count, c.count);
    if (c.count > 0) {
      EXPECT_DOUBLE_EQ(marks.first_x, c.first_x);
    }
  }
}

// A bordered table has all four outer edges on the page, also the top and left ones that
// Qt draws outside the table frame's bounding rectangle.
TEST(PageLayoutTest, ABorderedTableShowsEveryOuterEdge) {
  const std::string line = R"(w:val="single" w:sz="24" w:space="0" w:color="000000")";
  const std::string cell =
      R"(<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>клетка</w:t></w:r></w:p></w:tc>)";
  const std::string borders = "<w:tblBorders><w:top " + line + "/><w:left " + line + "/><w:bottom " + line +
                              "/><w:right " + line + "/></w:tblBorders>";
  Laid laid(Paragraph("Перед таблицей") + "<w:tbl><w:tblPr>" + borders +
            R"(</w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid><w:tr>)" + cell + cell +
            "</w:tr></w:tbl>" + Paragraph("После таблицы") + BodySection());
  PagePainter painter(laid.document, laid.rendered, laid.layout);
  QImage image(painter.PageSize(0).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter on(&image);
    painter.Paint(on, 0, 1);
  }
  QTextFrame* table = nullptr;
  for (QTextFrame* frame : laid.rendered.text->rootFrame()->childFrames()) table = frame;
  ASSERT_NE(table, nullptr);
  // The frame in page pixels (half-inch margins), and a 3-point line is 4 pixels wide.
  const QRectF frame =
      laid.rendered.text->documentLayout()->frameBoundingRect(table).translated(720 / 15.0, 720 / 15.0);
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  // How much of a line near `at` (within the line's width) is dark, across the table.
  auto share_of_row = [&](double at) {
    int hits = 0, all = 0;
    for (int x = static_cast<int>(frame.left() + frame.width() / 4); x < frame.left() + frame.width() * 3 / 4;
         ++x, ++all) {
      bool any = false;
      for (int d = -6; d <= 6; ++d) any = any || dark(x, static_cast<int>(at) + d);
      hits += any;
    }
    return static_cast<double>(hits) / all;
  };
  // The outermost dark column on the table's middle row must be a line down its whole height,
  // not the first letter of a cell's text.
  auto side_is_a_line = [&](bool left) {
    const int y = static_cast<int>(frame.center().y());
    int x = left ? static_cast<int>(frame.left()) - 10 : static_cast<int>(frame.right()) + 10;
    while (x > 0 && x < image.width() - 1 && !dark(x, y)) x += left ? 1 : -1;
    int hits = 0, all = 0;
    for (int k = static_cast<int>(frame.top()) + 6; k < frame.bottom() - 6; ++k, ++all) hits += dark(x, k);
    return all > 0 && hits == all;
  };
  EXPECT_GT(share_of_row(frame.top()), 0.9) << "top";
  EXPECT_GT(share_of_row(frame.bottom()), 0.9) << "bottom";
  EXPECT_TRUE(side_is_a_line(true)) << "left";
  EXPECT_TRUE(side_is_a_line(false)) << "right";
}

// A table's header rows (w:tblHeader) are drawn again at the top of each page
// the table goes on to, and the rows below them make room for them.
TEST(PageLayoutTest, TableHeaderRowsRepeatOnEachPageTheTableGoesOnTo) {
  auto row = [](const std::string& text, bool header) {
    return std::string("<w:tr>") + (header ? "<w:trPr><w:tblHeader/></w:trPr>" : "") + "<w:tc><w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc></w:tr>";
  };
  struct Case {
    const char* name;
    int header_rows;
    bool repeated;
  } cases[] = {
      {"one header row", 1, true},
      {"two header rows", 2, true},
      {"no header row", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string table = R"(<w:tbl><w:tblGrid><w:gridCol w:w="4000"/></w:tblGrid>)";
    for (int r = 0; r < c.header_rows; ++r) table += row("Шапка " + std::to_string(r), true);
    for (int r = 0; r < 40; ++r) table += row("Строка " + std::to_string(r), false);
    table += "</w:tbl><w:p/>";
    Laid laid(table + BodySection());
    ASSERT_GE(laid.layout.pages.size(), 3u);
    PagePainter painter(laid.document, laid.rendered, laid.layout);
    auto paint = [&](size_t page) {
      QImage image(painter.PageSize(page).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter on(&image);
      painter.Paint(on, page, 1);
      return image;
    };
    const LaidOutPage& first = laid.layout.pages[0];
    QImage first_image = paint(0);
    for (size_t page = 1; page + 1 < laid.layout.pages.size(); ++page) {
      const LaidOutPage& laid_out = laid.layout.pages[page];
      EXPECT_EQ(laid_out.RepeatedHeight() > 0, c.repeated) << page;
      if (!c.repeated) continue;
      EXPECT_DOUBLE_EQ(laid_out.repeat_top, first.top);
      // The page's rows fit below the repeated ones.
      EXPECT_LE(
          laid_out.bottom - laid_out.top + laid_out.RepeatedHeight(),
          laid.rendered.PagePixels(laid.rendered.page.height) - laid_out.margin_top - laid_out.margin_bottom + 0.5);
      // Drawn as on the first page: the band of the header rows is the same picture.
      QImage image = paint(page);
      QRect band(0, static_cast<int>(laid_out.margin_top) + 1, image.width(),
                 static_cast<int>(laid_out.RepeatedHeight()) - 2);
      EXPECT_EQ(image.copy(band), first_image.copy(band)) << page;
    }
  }
}

// A paint device that keeps the text drawn on it, as a PDF's text would hold
// it: what is drawn outside the clip is there too.
class TextRecorder : public QPaintDevice {
 public:
  explicit TextRecorder(QSize size) : engine_(this), size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QStringList texts;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { device_->texts.append(item.text()); }
    Type type() const override { return User; }

   private:
    TextRecorder* device_;
  };
  mutable Engine engine_;
  QSize size_;
};

// A row that meets the page's end breaks between two lines of its cells, the
// rest going on at the top of the next page below the repeated header rows;
// one that must not break (w:cantSplit) moves whole with the header row,
// unless it is taller than a page. No line of any cell, a nested table's
// included, is cut: cells whose lines line up nowhere move whole.
TEST(PageLayoutTest, TableRowsBreakAtALineBoundaryUnlessTheyMustNot) {
  auto cell = [](const std::string& content) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>" + content + "</w:tc>";
  };
  auto paragraphs = [](const std::string& name, int count, const std::string& size) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += "<w:p><w:r><w:rPr><w:sz w:val=\"" + size + "\"/></w:rPr><w:t>" + name + " " + std::to_string(i) +
              "</w:t></w:r></w:p>";
    return text;
  };
  auto table = [&](int lines, bool cant_split, bool nested, const std::string& right_size) {
    std::string borders =
        R"(<w:tblPr><w:tblBorders><w:top w:val="single" w:sz="8"/><w:left w:val="single" w:sz="8"/><w:bottom w:val="single" w:sz="8"/><w:right w:val="single" w:sz="8"/><w:insideH w:val="single" w:sz="8"/><w:insideV w:val="single" w:sz="8"/></w:tblBorders></w:tblPr>)";
    std::string inner = nested ? R"(<w:tbl><w:tblGrid><w:gridCol w:w="1800"/></w:tblGrid><w:tr>)" +
                                     cell(paragraphs("Вложенная", lines / 2, "20")) + "</w:tr></w:tbl><w:p/>"
                               : "";
    return R"(<w:tbl>)" + borders + R"(<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>)" +
           "<w:tr><w:trPr><w:tblHeader/></w:trPr>" + cell(Paragraph("Шапка")) + cell(Paragraph("Шапка")) + "</w:tr>" +
           "<w:tr>" + (cant_split ? "<w:trPr><w:cantSplit/></w:trPr>" : "") + cell(paragraphs("Левая", lines, "20")) +
           cell(inner + paragraphs("Правая", lines / 2, right_size)) + "</w:tr>" + "<w:tr>" +
           cell(Paragraph("Последняя")) + cell(Paragraph("Последняя")) + "</w:tr></w:tbl><w:p/>";
  };
  struct Case {
    const char* name;
    int fillers, lines;
    bool cant_split, nested;
    int first_page, last_page;      // of the long row's first and last line on the left
    std::string right_size = "20";  // of the right cell's text: "30" lines up with the left's nowhere
  } cases[] = {
      {"a row meeting the page's end breaks", 4, 8, false, false, 0, 1},
      {"with a nested table in a cell", 4, 8, false, true, 0, 1},
      {"one that must not break moves whole", 4, 8, true, false, 1, 1},
      {"one taller than a page breaks anyway", 4, 16, true, false, 1, 2},
      {"a row starting the page taller than it breaks", 0, 16, false, false, 0, 1},
      {"cells whose lines never line up move whole", 4, 8, false, false, 1, 1, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Laid laid(Fillers(c.fillers) + table(c.lines, c.cant_split, c.nested, c.right_size) + BodySection());
    const std::vector<LaidOutPage>& pages = laid.layout.pages;
    EXPECT_EQ(laid.PageOf("Левая 0"), c.first_page);
    EXPECT_EQ(laid.PageOf(QString("Левая %1").arg(c.lines - 1)), c.last_page);
    // The header row is not left alone at the foot of a page: it goes with the row.
    EXPECT_EQ(laid.PageOf("Шапка"), c.first_page);
    // Each page holds its slice of the text: none is taller than its room.
    for (size_t p = 0; p < pages.size(); ++p) {
      double room = laid.rendered.PagePixels(laid.rendered.page.height) - pages[p].margin_top - pages[p].margin_bottom -
                    pages[p].RepeatedHeight();
      EXPECT_LE(pages[p].bottom - pages[p].top, room + 0.5) << p;
    }
    // The page the row goes on to shows the header row above the rest.
    int continued = laid.PageOf(QString("Левая %1").arg(c.lines - 1));
    if (continued > laid.PageOf("Шапка")) {
      EXPECT_GT(pages[static_cast<size_t>(continued)].RepeatedHeight(), 0);
    }
    // A row broken at the page's end is closed there by its cells' bottom borders.
    if (c.first_page == 0 && c.last_page == 1) {
      PagePainter painter(laid.document, laid.rendered, laid.layout);
      QImage image(painter.PageSize(0).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter on(&image);
        painter.Paint(on, 0, 1);
      }
      int y = static_cast<int>(pages[0].margin_top + pages[0].bottom - pages[0].top) - 1;
      int ink = 0;
      for (int x = 720 / 15; x < 720 / 15 + 4000 / 15; ++x) ink += qGray(image.pixel(x, y)) < 160;
      EXPECT_GT(ink, 4000 / 15 * 3 / 4);
    }
    // Each line of the row is drawn on one page only, its text too.
    PagePainter recording(laid.document, laid.rendered, laid.layout);
    std::map<QString, int> drawn;
    for (size_t p = 0; p < pages.size(); ++p) {
      TextRecorder device(recording.PageSize(p).toSize());
      {
        QPainter on(&device);
        recording.Paint(on, p, 1);
      }
      for (const QString& text : device.texts) {
        if (text.startsWith(u"Левая") || text.startsWith(u"Правая")) ++drawn[text];
      }
    }
    for (int i = 0; i < c.lines; ++i) EXPECT_EQ(drawn[QString("Левая %1").arg(i)], 1) << i;
    for (int i = 0; i < c.lines / 2; ++i) EXPECT_EQ(drawn[QString("Правая %1").arg(i)], 1) << i;
    // No line of any cell lies across a page's end.
    QAbstractTextDocumentLayout* layout = laid.rendered.text->documentLayout();
    for (QTextBlock block = laid.rendered.text->begin(); block.isValid(); block = block.next()) {
      QTextLayout* lines = block.layout();
      double top = layout->blockBoundingRect(block).top();
      for (int i = 0; lines && i < lines->lineCount(); ++i) {
        double line_top = top + lines->lineAt(i).y(), line_bottom = line_top + lines->lineAt(i).height();
        for (size_t p = 0; p + 1 < pages.size(); ++p) {
          EXPECT_FALSE(line_top < pages[p].bottom - 0.01 && line_bottom > pages[p].bottom + 0.01)
              << block.text().toStdString() << " across the end of page " << p;
        }
      }
    }
  }
}

}  // namespace
}  // namespace word::view
