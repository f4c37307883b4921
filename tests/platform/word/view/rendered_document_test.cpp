#include "platform/word/view/rendered_document.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include "fixture_document.h"
#include "platform/runtime/utf16.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

// At 96 pixels per inch one pixel is 15 twips.
constexpr double kPpi = 96;

// A style chain: Heading1 is based on Normal; Normal sets the font and size
// over docDefaults; Emphasis is a character style.
const char* kStyles = R"(
  <w:docDefaults>
    <w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/><w:sz w:val="20"/></w:rPr></w:rPrDefault>
    <w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr></w:pPrDefault>
  </w:docDefaults>
  <w:style w:type="paragraph" w:default="1" w:styleId="Normal">
    <w:name w:val="Normal"/>
    <w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="28"/></w:rPr>
  </w:style>
  <w:style w:type="paragraph" w:styleId="Heading1">
    <w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>
    <w:pPr><w:jc w:val="center"/><w:spacing w:before="240" w:after="0"/></w:pPr>
    <w:rPr><w:b/><w:caps/><w:sz w:val="32"/></w:rPr>
  </w:style>
  <w:style w:type="paragraph" w:styleId="Heading2">
    <w:name w:val="heading 2"/><w:basedOn w:val="Heading1"/>
    <w:pPr><w:jc w:val="left"/></w:pPr>
    <w:rPr><w:caps w:val="0"/></w:rPr>
  </w:style>
  <w:style w:type="character" w:styleId="Emphasis">
    <w:name w:val="Emphasis"/><w:rPr><w:i/></w:rPr>
  </w:style>
)";

const char* kBody = R"(
  <w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Введение</w:t></w:r></w:p>
  <w:p><w:pPr><w:pStyle w:val="Heading2"/></w:pPr><w:r><w:t>Раздел</w:t></w:r></w:p>
  <w:p>
    <w:pPr><w:jc w:val="both"/><w:ind w:left="720" w:right="360" w:firstLine="709"/>
      <w:spacing w:before="60" w:after="180" w:line="360" w:lineRule="auto"/></w:pPr>
    <w:r><w:t xml:space="preserve">Обычный </w:t></w:r>
    <w:r><w:rPr><w:b/></w:rPr><w:t>жирный</w:t></w:r>
    <w:r><w:rPr><w:rStyle w:val="Emphasis"/></w:rPr><w:t>курсив</w:t></w:r>
    <w:r><w:rPr><w:sz w:val="24"/><w:u w:val="single"/></w:rPr><w:t>мелкий</w:t></w:r>
  </w:p>
  <w:p><w:pPr><w:jc w:val="right"/><w:ind w:left="1440" w:hanging="360"/></w:pPr><w:r><w:t>Справа</w:t></w:r></w:p>
  <w:p><w:r><w:t>До разрыва</w:t></w:r><w:r><w:br w:type="page"/></w:r><w:r><w:t>После разрыва</w:t></w:r></w:p>
  <w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>С новой страницы</w:t></w:r></w:p>
  <w:tbl>
    <w:tblPr><w:tblBorders><w:top w:val="single"/></w:tblBorders></w:tblPr>
    <w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="1500"/></w:tblGrid>
    <w:tr><w:tc><w:p><w:r><w:t>А1</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcBorders><w:right w:val="double" w:sz="12" w:color="FF0000"/></w:tcBorders></w:tcPr><w:p><w:r><w:t>Б1</w:t></w:r></w:p></w:tc></w:tr>
    <w:tr><w:tc><w:tcPr><w:gridSpan w:val="2"/></w:tcPr><w:p><w:r><w:t>Строка 2</w:t></w:r></w:p><w:p><w:r><w:t>второй абзац</w:t></w:r></w:p></w:tc></w:tr>
  </w:tbl>
  <w:p><w:r><w:t>После таблицы</w:t></w:r></w:p>
  <w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701"/></w:sectPr>
)";

QTextBlock FindBlock(const QTextDocument& text, const QString& needle) {
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    if (block.text().contains(needle)) return block;
  }
  ADD_FAILURE() << "no block with " << needle.toStdString();
  return {};
}

// The character format of the first character of `needle`.
QTextCharFormat FormatOf(const QTextDocument& text, const QString& needle) {
  QTextBlock block = FindBlock(text, needle);
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + block.text().indexOf(needle) + 1);
  return cursor.charFormat();
}

class RenderedFixture : public ::testing::Test {
 protected:
  RenderedFixture() : document_(kBody, kStyles), rendered_(RenderDocument(document_, kPpi)) {}
  const QTextDocument& Text() const { return *rendered_.text; }

  FixtureDocument document_;
  RenderedDocument rendered_;
};

TEST_F(RenderedFixture, RunFormatsFollowTheStyleChainAndDirectProperties) {
  struct Case {
    const char* text;
    double points;
    bool bold, italic, underline;
    QFont::Capitalization caps;
    const char* family;
  } cases[] = {
      {"Введение", 16, true, false, false, QFont::AllUppercase, "Times New Roman"},
      // Heading2 inherits bold and size from Heading1 but turns caps off.
      {"Раздел", 16, true, false, false, QFont::MixedCase, "Times New Roman"},
      {"Обычный", 14, false, false, false, QFont::MixedCase, "Times New Roman"},
      {"жирный", 14, true, false, false, QFont::MixedCase, "Times New Roman"},
      {"курсив", 14, false, true, false, QFont::MixedCase, "Times New Roman"},
      {"мелкий", 12, false, false, true, QFont::MixedCase, "Times New Roman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QTextCharFormat format = FormatOf(Text(), QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(format.fontPointSize(), c.points);
    EXPECT_EQ(format.fontWeight() == QFont::Bold, c.bold);
    EXPECT_EQ(format.fontItalic(), c.italic);
    EXPECT_EQ(format.underlineStyle() == QTextCharFormat::SingleUnderline, c.underline);
    EXPECT_EQ(format.fontCapitalization(), c.caps);
    ASSERT_FALSE(format.fontFamilies().toStringList().isEmpty());
    EXPECT_EQ(format.fontFamilies().toStringList().first(), c.family);
  }
}

TEST_F(RenderedFixture, ParagraphFormatsInPixels) {
  QTextBlockFormat heading = FindBlock(Text(), "Введение").blockFormat();
  EXPECT_EQ(heading.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(heading.headingLevel(), 1);
  EXPECT_DOUBLE_EQ(heading.topMargin(), 16);    // 240 twips
  EXPECT_DOUBLE_EQ(heading.bottomMargin(), 0);  // the style's after=0 over docDefaults' 120
  EXPECT_EQ(FindBlock(Text(), "Раздел").blockFormat().headingLevel(), 2);
  EXPECT_EQ(FindBlock(Text(), "Раздел").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  QTextBlockFormat body = FindBlock(Text(), "Обычный").blockFormat();
  EXPECT_EQ(body.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  EXPECT_EQ(body.headingLevel(), 0);
  EXPECT_DOUBLE_EQ(body.leftMargin(), 48);  // 720 twips
  EXPECT_DOUBLE_EQ(body.rightMargin(), 24);
  EXPECT_NEAR(body.textIndent(), 709 / 15.0, 1e-9);
  EXPECT_DOUBLE_EQ(body.topMargin(), 4);
  EXPECT_DOUBLE_EQ(body.bottomMargin(), 12);
  EXPECT_EQ(body.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(body.lineHeight(), 150);  // 360/240 of a line

  QTextBlockFormat right = FindBlock(Text(), "Справа").blockFormat();
  EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_DOUBLE_EQ(right.leftMargin(), 96);
  EXPECT_DOUBLE_EQ(right.textIndent(), -24);  // hanging
  EXPECT_DOUBLE_EQ(right.bottomMargin(), 8);  // docDefaults' after=120
  EXPECT_DOUBLE_EQ(right.topMargin(), 0);     // none of its own: the larger 180 after the paragraph above wins
}

TEST_F(RenderedFixture, PageBreaksStartANewBlockAfterAnEmptyOne) {
  auto takes_no_room = [](const QTextBlock& block) {
    return block.text().isEmpty() && block.blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight &&
           block.blockFormat().lineHeight() == 0;
  };
  QTextBlock before = FindBlock(Text(), "До разрыва");
  EXPECT_EQ(before.text(), "До разрыва");
  QTextBlock rule = before.next();
  EXPECT_TRUE(takes_no_room(rule));
  QTextBlock after = rule.next();
  EXPECT_EQ(after.text(), "После разрыва");
  EXPECT_EQ(after.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);

  QTextBlock new_page = FindBlock(Text(), "С новой страницы");
  EXPECT_EQ(new_page.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  // A paragraph that starts a page carries the break itself, with no empty block above it.
  EXPECT_EQ(new_page.previous().text(), "После разрыва");
  EXPECT_EQ(FindBlock(Text(), "Обычный").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

TEST_F(RenderedFixture, TablesKeepTheirGridSpansAndCellParagraphs) {
  QTextCursor cursor(FindBlock(Text(), "А1"));
  QTextTable* table = cursor.currentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  auto cell_text = [](const QTextTableCell& cell) {
    QTextCursor selection = cell.firstCursorPosition();
    selection.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return selection.selectedText();
  };
  EXPECT_EQ(cell_text(table->cellAt(0, 0)), "А1");
  EXPECT_EQ(cell_text(table->cellAt(0, 1)), "Б1");
  EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
  EXPECT_EQ(cell_text(table->cellAt(1, 0)), QString("Строка 2") + QChar::ParagraphSeparator + "второй абзац");
  // The table states only its top edge; the cell Б1 adds its own right edge.
  struct Edges {
    int row, column;
    double top, bottom, left, right;
  } edges[] = {{0, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 2}, {1, 0, 0, 0, 0, 0}};
  for (const Edges& e : edges) {
    QTextTableCellFormat cell = table->cellAt(e.row, e.column).format().toTableCellFormat();
    SCOPED_TRACE(::testing::Message() << e.row << "," << e.column);
    EXPECT_DOUBLE_EQ(cell.topBorder(), e.top);
    EXPECT_DOUBLE_EQ(cell.bottomBorder(), e.bottom);
    EXPECT_DOUBLE_EQ(cell.leftBorder(), e.left);
    EXPECT_DOUBLE_EQ(cell.rightBorder(), e.right);
  }
  QTextTableCellFormat red = table->cellAt(0, 1).format().toTableCellFormat();
  EXPECT_EQ(red.rightBorderStyle(), QTextFrameFormat::BorderStyle_Double);
  EXPECT_EQ(red.rightBorderBrush().color(), QColor(Qt::red));
  EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);  // borders set after the merge keep it
  QTextTableFormat format = table->format();
  ASSERT_EQ(format.columnWidthConstraints().size(), 2);
  EXPECT_DOUBLE_EQ(format.columnWidthConstraints()[0].rawValue(), 200);
  EXPECT_DOUBLE_EQ(format.columnWidthConstraints()[1].rawValue(), 100);

  QTextCursor after(FindBlock(Text(), "После таблицы"));
  EXPECT_EQ(after.currentTable(), nullptr);
}

TEST_F(RenderedFixture, PageSizeAndMarginsComeFromTheSection) {
  EXPECT_EQ(rendered_.page.width, 11906);
  EXPECT_EQ(rendered_.page.left, 1701);
  EXPECT_EQ(rendered_.page.right, 850);
  EXPECT_EQ(rendered_.page.top, 1134);
  ASSERT_EQ(rendered_.sections.size(), 1u);
  EXPECT_EQ(rendered_.sections[0].page.left, 1701);
  // The text is laid out as wide as the room between the margins.
  EXPECT_NEAR(rendered_.text->textWidth(), (11906 - 1701 - 850) / 15.0, 1e-9);
  EXPECT_TRUE(rendered_.problem.empty());
}

TEST(RenderDocumentTest, SpacingBetweenParagraphsAddsUpUnlessContextual) {
  const char* styles = R"(
    <w:style w:type="paragraph" w:styleId="Item"><w:name w:val="Item"/>
      <w:pPr><w:spacing w:before="150" w:after="300"/><w:contextualSpacing/></w:pPr></w:style>
    <w:style w:type="paragraph" w:styleId="Body"><w:name w:val="Body"/>
      <w:pPr><w:spacing w:before="150" w:after="300"/></w:pPr></w:style>)";
  auto paragraph = [](const char* style, const char* text) {
    return std::string("<w:p><w:pPr><w:pStyle w:val=\"") + style + "\"/></w:pPr><w:r><w:t>" + text +
           "</w:t></w:r></w:p>";
  };
  FixtureDocument document(paragraph("Body", "b1") + paragraph("Body", "b2") + paragraph("Item", "i1") +
                               paragraph("Item", "i2") + paragraph("Body", "b3"),
                           styles);
  // Fixed spacing: the space after one paragraph and before the next add up.
  document.parts["word/settings.xml"] =
      R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:compat><w:doNotUseHTMLParagraphAutoSpacing/></w:compat></w:settings>)";
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(
      rels.find("</Relationships>"),
      R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)");
  RenderedDocument rendered = RenderDocument(document, kPpi);
  struct Case {
    const char* text;
    double top, bottom;
  } cases[] = {
      {"b1", 10, 20}, {"b2", 30, 20},  // 300 after + 150 before
      {"i1", 30, 0},                   // after b1's 300; its own after is dropped before another Item
      {"i2", 0, 20},                   // no space before it: the same style with contextual spacing
      {"b3", 30, 20},
  };
  for (const Case& c : cases) {
    QTextBlockFormat format = FindBlock(*rendered.text, c.text).blockFormat();
    EXPECT_DOUBLE_EQ(format.topMargin(), c.top) << c.text;
    EXPECT_DOUBLE_EQ(format.bottomMargin(), c.bottom) << c.text;
  }
}

TEST(RenderDocumentTest, ShowsFieldResultsAndHidesCodesDeletionsAndHiddenText) {
  FixtureDocument document(R"(
    <w:p>
      <w:r><w:t xml:space="preserve">Стр. </w:t></w:r>
      <w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>
      <w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r>
      <w:r><w:fldChar w:fldCharType="end"/></w:r>
      <w:fldSimple w:instr=" NUMPAGES "><w:r><w:t>/9</w:t></w:r></w:fldSimple>
      <w:del w:id="1" w:author="x"><w:r><w:delText>удалено</w:delText></w:r></w:del>
      <w:ins w:id="2" w:author="x"><w:r><w:t>;вставлено</w:t></w:r></w:ins>
      <w:r><w:rPr><w:vanish/></w:rPr><w:t>скрыто</w:t></w:r>
      <w:r><w:tab/><w:t>таб</w:t><w:br/><w:t>строка</w:t></w:r>
      <w:hyperlink r:id="rId9"><w:r><w:t>ссылка</w:t></w:r></w:hyperlink>
    </w:p>)");
  RenderedDocument rendered = RenderDocument(document, kPpi);
  EXPECT_EQ(rendered.text->toRawText(), QString("Стр. 7/9;вставлено\tтаб") + QChar::LineSeparator + "строкассылка");
}

TEST(RenderDocumentTest, ListLabelsComeFromTheNumberingPart) {
  const char* numbering = R"(
    <w:abstractNum w:abstractNumId="0">
      <w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/>
        <w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl>
      <w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1.%2"/><w:suff w:val="space"/></w:lvl>
    </w:abstractNum>
    <w:num w:numId="3"><w:abstractNumId w:val="0"/></w:num>)";
  auto item = [](int level, const char* text) {
    return std::string("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"") + std::to_string(level) +
           "\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
  };
  FixtureDocument document(item(0, "Один") + item(1, "Вложенный") + item(1, "Ещё") + item(0, "Два") + item(1, "Снова") +
                               "<w:p><w:r><w:t>Текст</w:t></w:r></w:p>",
                           "", numbering);
  RenderedDocument rendered = RenderDocument(document, kPpi);
  EXPECT_EQ(rendered.text->toRawText(),
            QString("1.\tОдин\u20291.1 Вложенный\u20291.2 Ещё\u20292.\tДва\u20292.1 Снова\u2029Текст"));
  QTextBlockFormat first = rendered.text->begin().blockFormat();
  EXPECT_DOUBLE_EQ(first.leftMargin(), 48);
  // Labels are no positions of the story: a selection at a paragraph's start
  // is drawn after the label.
  EXPECT_EQ(rendered.TextPosition(0, *rendered.text), 3);
  EXPECT_EQ(rendered.TextPosition(5, *rendered.text), 12);  // "Вложенный" after "1.1 "
  EXPECT_DOUBLE_EQ(first.textIndent(), -24);
}

// A text too tall for Qt's layout at the preferred density is built once, at the density
// its count before building chose: what the built text adds (list labels, the blocks that
// end a page at a break) stays within that count, so no second, lower build follows.
TEST(RenderDocumentTest, ALongTextIsBuiltAtTheDensityCountedBeforeBuilding) {
  const char* numbering = R"(
    <w:abstractNum w:abstractNumId="0">
      <w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>
    </w:abstractNum>
    <w:num w:numId="3"><w:abstractNumId w:val="0"/></w:num>)";
  struct Case {
    const char* name;
    std::string paragraph;
  } cases[] = {
      {"numbered paragraphs", R"(<w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr></w:pPr>)"},
      {"paragraphs that start a page", "<w:pPr><w:pageBreakBefore/></w:pPr>"},
      {"page breaks in paragraphs", R"(<w:r><w:br w:type="page"/></w:r>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body;
    for (int i = 0; i < 20000; ++i)
      body += "<w:p>" + c.paragraph + "<w:r><w:t>Глава " + std::to_string(i) + "</w:t></w:r></w:p>";
    FixtureDocument document(body, "", numbering);
    const double counted = RenderDocument(document, kPpi, 1440 / kPpi, true).pixels_per_inch;
    ASSERT_LT(counted, 1440) << "the text must be too tall for the preferred density";
    EXPECT_DOUBLE_EQ(RenderForPages(document, kPpi, 1440).pixels_per_inch, counted);
  }
}

TEST(RenderDocumentTest, AnUnreadableMainPartIsReportedInsteadOfShown) {
  FixtureDocument document("<w:p/>");
  document.parts["word/document.xml"] = "<!DOCTYPE w [<!ENTITY x \"y\">]><w:document/>";
  RenderedDocument rendered = RenderDocument(document, kPpi);
  EXPECT_FALSE(rendered.problem.empty());
  EXPECT_TRUE(rendered.text->toPlainText().startsWith("Не удаётся показать документ"));

  document.parts.erase("word/document.xml");
  EXPECT_FALSE(RenderDocument(document, kPpi).problem.empty());
}

TEST(RenderDocumentTest, BrokenStylesCostFormattingNotText) {
  FixtureDocument document("<w:p><w:r><w:t>Текст</w:t></w:r></w:p>", "<w:style>");
  document.parts["word/styles.xml"] = "<w:styles><broken";
  RenderedDocument rendered = RenderDocument(document, kPpi);
  EXPECT_TRUE(rendered.problem.empty());
  EXPECT_EQ(rendered.text->toPlainText(), "Текст");
}

TEST(RenderDocumentTest, PicturesComeFromTheirPartsAtTheirSize) {
  FixtureDocument document(R"(<w:p><w:r><w:drawing>
      <wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">
        <wp:extent cx="1828800" cy="914400"/>
        <a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData>
          <pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">
            <pic:blipFill><a:blip r:embed="rIdPicture"/></pic:blipFill></pic:pic>
        </a:graphicData></a:graphic>
      </wp:inline></w:drawing></w:r>
      <w:r><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">
        <a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:blip r:embed="rIdMissing"/></a:graphic>
      </wp:inline></w:drawing><w:t>после</w:t></w:r></w:p>)");
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  document.parts["word/media/image1.png"] = png.toStdString();
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(
      rels.find("</Relationships>"),
      R"(<Relationship Id="rIdPicture" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)");

  RenderedDocument rendered = RenderDocument(document, kPpi);

  QTextCursor cursor(rendered.text.get());
  cursor.setPosition(1);
  QTextImageFormat picture = cursor.charFormat().toImageFormat();
  ASSERT_TRUE(picture.isValid());
  EXPECT_DOUBLE_EQ(picture.width(), 192);  // 2 inches
  EXPECT_DOUBLE_EQ(picture.height(), 96);
  QImage shown = rendered.text->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
  EXPECT_EQ(shown.size(), QSize(4, 2));
  // A picture whose part is missing is left out; the text goes on.
  EXPECT_EQ(rendered.text->toPlainText(), QString(QChar::ObjectReplacementCharacter) + "после");
}

TEST(RenderDocumentTest, HostileNestingIsCutOffNotFollowedIntoTheStack) {
  // 100,000 nested tables and as many nested hyperlinks: far past any real
  // document; each level costs a few stack frames if followed.
  const int depth = 100000;
  std::string tables, links;
  for (int i = 0; i < depth; ++i) tables += "<w:tbl><w:tr><w:tc>";
  tables += "<w:p><w:r><w:t>глубоко</w:t></w:r></w:p>";
  for (int i = 0; i < depth; ++i) tables += "</w:tc></w:tr></w:tbl><w:p/>";
  links = "<w:p>";
  for (int i = 0; i < depth; ++i) links += "<w:hyperlink>";
  links += "<w:r><w:t>ссылка</w:t></w:r>";
  for (int i = 0; i < depth; ++i) links += "</w:hyperlink>";
  links += "</w:p><w:p><w:r><w:t>конец</w:t></w:r></w:p>";
  FixtureDocument document("<w:p><w:r><w:t>начало</w:t></w:r></w:p>" + tables + links);
  RenderedDocument rendered = RenderDocument(document, kPpi);
  ASSERT_TRUE(rendered.problem.empty()) << rt::ToUtf8(rendered.problem);
  QString text = rendered.text->toPlainText();
  EXPECT_TRUE(text.startsWith("начало"));
  EXPECT_TRUE(text.endsWith("конец"));
}

TEST(RenderDocumentTest, StoryPositionsMapToTextPositions) {
  // As the engine counts: a field's code and its field characters are no
  // positions, hidden text is; a table cell ends with its paragraph's mark and
  // the cell mark, a row with one more mark.
  FixtureDocument document(R"(
    <w:p><w:r><w:t>Раз</w:t></w:r></w:p>
    <w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>X</w:instrText></w:r>
      <w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>
      <w:r><w:rPr><w:vanish/></w:rPr><w:t>скр</w:t></w:r><w:r><w:t>Два</w:t></w:r></w:p>
    <w:tbl><w:tr><w:tc><w:p><w:r><w:t>яч</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>
    <w:p><w:r><w:t>Три</w:t></w:r></w:p>)");
  RenderedDocument rendered = RenderDocument(document, kPpi);
  const QTextDocument& text = *rendered.text;
  auto text_at = [&](long story) {
    QTextCursor cursor(rendered.text.get());
    cursor.setPosition(rendered.TextPosition(story, text));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return cursor.selectedText();
  };
  EXPECT_EQ(rendered.TextPosition(0, text), 0);
  EXPECT_EQ(text_at(2), "з");
  EXPECT_EQ(text_at(4), "7Два");  // the field's result starts the second paragraph
  EXPECT_EQ(text_at(8), "Два");   // after "7" and the hidden "скр"
  EXPECT_EQ(text_at(12), "яч");   // "Раз¶" + "7скрДва¶"
  EXPECT_EQ(text_at(19), "Три");  // "яч¶" cell mark, "¶" cell mark, row mark
  EXPECT_EQ(rendered.TextPosition(1000, text), text.characterCount() - 1);
}

// What the window falls back to when the layout fails: the notice, then each
// paragraph of the story as its words alone (tabs kept, breaks and field codes not).
TEST(RenderDocumentTest, ThePlainTextFallbackHoldsTheNoticeAndEachParagraphsWords) {
  FixtureDocument document(R"(
    <w:p><w:r><w:t>Раз</w:t><w:tab/><w:t>два</w:t><w:br/><w:t>три</w:t></w:r></w:p>
    <w:tbl><w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
    <w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>
      <w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)");
  RenderedDocument rendered = RenderPlainText(document, kPpi);
  const QString notice = QString::fromStdU16String(rendered.problem);
  EXPECT_TRUE(notice.startsWith("Документ показан без оформления")) << notice.toStdString();
  EXPECT_EQ(rendered.text->toPlainText(), notice + "\nРаз\tдватри\nячейка\n7");
  ASSERT_EQ(rendered.sections.size(), 1u);
}

// The story is read only as far as the last paragraph drawn: positions there
// still land on their own text, and one past what is shown goes to its end.
TEST(RenderDocumentTest, StoryPositionsHoldUpToTheLastParagraphShown) {
  // Each paragraph its number, in a table cell now and then, so that cell and
  // row marks count too; ten paragraphs more than are shown.
  std::string body;
  std::vector<long> starts;
  long position = 0;
  for (long i = 0; i < kMaxShownParagraphs + 10; ++i) {
    const std::string number = std::to_string(i);
    const std::string paragraph = "<w:p><w:r><w:t>" + number + "</w:t></w:r></w:p>";
    starts.push_back(position);
    position += static_cast<long>(number.size()) + 1;
    if (i % 1000 == 0) {
      body += "<w:tbl><w:tr><w:tc>" + paragraph + "</w:tc></w:tr></w:tbl>";
      position += 2;  // the cell's mark and the row's
    } else {
      body += paragraph;
    }
  }
  FixtureDocument document(body);
  RenderedDocument rendered = RenderDocument(document, kPpi);
  ASSERT_TRUE(rendered.problem.empty()) << rt::ToUtf8(rendered.problem);
  const QTextDocument& text = *rendered.text;
  auto block_at = [&](long story) { return text.findBlock(rendered.TextPosition(story, text)).text(); };
  EXPECT_EQ(block_at(starts[1]), "1");
  EXPECT_EQ(block_at(starts[123457]), "123457");
  EXPECT_EQ(block_at(starts[kMaxShownParagraphs - 1]), QString::number(kMaxShownParagraphs - 1));
  EXPECT_EQ(rendered.TextPosition(starts[kMaxShownParagraphs + 5], text), text.characterCount() - 1);
}

}  // namespace
}  // namespace word::view
