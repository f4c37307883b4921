// The page view's layout rules, one small document each: how wide a table is
// laid out, how a symbol font's sign is drawn, how much space separates two
// paragraphs, which font a run takes, what a page break leaves on the next page.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "fixture_document.h"
#include "platform/word/view/drawings.h"
#include "platform/word/view/line_height.h"
#include "platform/word/view/page_layout.h"
#include "platform/word/view/page_painter.h"
#include "platform/word/view/rendered_document.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

// Turns small pieces of WordprocessingML into one document per layout rule, renders and lays it
// out in `Laid`, and compares the result with distances worked out from the numbers in the XML. A
// check reads either the geometry of the text, found by words a block contains, or the pixels of
// the first page as PagePainter draws it. Text geometry runs on continuously through the document,
// so anything compared with pixels has to be moved to its place on the page first. The tests at
// the end cover a font's line height and the second layout of tables whose rows have grown.
constexpr double kPpi = 96;  // one pixel is 15 twips

// All three arguments go into the XML unescaped, so they must be valid markup as they stand. The
// text keeps its outer spaces because of `xml:space`; the rule about dropped whitespace therefore
// writes its own `w:t` instead of calling this.
std::string Paragraph(const std::string& text, const std::string& properties = "", const std::string& run = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:rPr>" + run + "</w:rPr><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r></w:p>";
}
// Both values are in twips, a twentieth of a point: 240 is 12 pt, or 16 pixels here.
std::string Spacing(int before, int after) {
  return "<w:spacing w:before=\"" + std::to_string(before) + "\" w:after=\"" + std::to_string(after) + "\"/>";
}
// Portrait A4 with 2 cm margins all round, or the same sheet turned.
std::string Portrait() {
  // The text area is 11,906 − 2 × 1,134 = 9,638 twips wide, about 642.5 pixels, and several checks
  // count on that width. The string is the content of a `w:sectPr`, not a whole one.
  return R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134" w:header="709" w:footer="709"/>)";
}
// The text area is 14,570 twips wide, about 971 pixels, so a table can fit this page and not the
// portrait one.
std::string Landscape() {
  return R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134" w:header="709" w:footer="709"/>)";
}
// Section properties inside a paragraph close the section with that paragraph, and they describe
// the text before it. The last section has no such paragraph: its properties stand at the end of
// the body.
std::string SectionEnd(const std::string& page) {
  return "<w:p><w:pPr><w:sectPr>" + page + "</w:sectPr></w:pPr></w:p>";
}
// A table of fixed columns whose cells each hold `text`.
std::string FixedTable(int columns, int width, const std::string& text) {
  // The fixed layout keeps the columns at the widths given, whatever the text in them. The grid
  // and the cells state the same width, so there is no conflict for the layout to settle.
  std::string table =
      R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid>)";
  for (int c = 0; c < columns; ++c) table += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
  table += "</w:tblGrid><w:tr>";
  for (int c = 0; c < columns; ++c) {
    table += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/></w:tcPr>" + Paragraph(text) +
             "</w:tc>";
  }
  return table + "</w:tr></w:tbl>";
}

// The heading and body fonts differ, so a check can tell from the family alone which theme font a
// run took.
const char* kTheme = R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office">
  <a:themeElements><a:fontScheme name="Office">
    <a:majorFont><a:latin typeface="Liberation Sans"/></a:majorFont>
    <a:minorFont><a:latin typeface="Liberation Mono"/></a:minorFont>
  </a:fontScheme></a:themeElements></a:theme>)";

// Adds a part related to the main part by `type` (styles, settings, theme, ...).
void AddRelated(FixtureDocument& document, const std::string& type, const std::string& name, const std::string& xml) {
  // `type` ends the relationship's type address and also makes its id: "header" gives `rIdheader`.
  // A second part of the same type in one document would therefore repeat the id. `name` is
  // relative to the word folder, both for the part and for the target.
  document.parts["word/" + name] = xml;
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(rels.find("</Relationships>"),
              R"(<Relationship Id="rId)" + type +
                  R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + type +
                  R"(" Target=")" + name + R"("/>)");
}
std::string Settings(const std::string& content) {
  return R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + content +
         "</w:settings>";
}

// Construction does all the work, so a check only reads. The painter needs the document, the
// rendered text and the layout together, which is why all three are kept for as long as the check
// runs.
struct Laid {
  Laid(const std::string& body, const std::string& styles, const std::string& numbering,
       const std::function<void(FixtureDocument&)>& add)
      : document(body, styles, numbering) {
    // Further parts have to be in the package before it is rendered. Rules without any pass an
    // empty function, and calling an empty std::function throws.
    if (add) add(document);
    rendered = RenderDocument(document, kPpi);
    // Footnotes are not measured here, so they take no room in this layout; the footnote rule lays
    // its pages out again with the measures.
    layout = LayOutPagesWithFields(rendered);
  }
  // The first block in document order that contains `needle` wins, and blocks inside table cells
  // are visited too. Choose words that no earlier block contains, or the check reads the wrong
  // paragraph. A miss is recorded as a failure and gives an invalid block.
  QTextBlock Block(const QString& needle) const {
    for (QTextBlock block = rendered.text->begin(); block.isValid(); block = block.next()) {
      if (block.text().contains(needle)) return block;
    }
    ADD_FAILURE() << "no block with " << needle.toStdString();
    return {};
  }
  // The rectangle is in the coordinates of the whole text, which know nothing of pages. To compare
  // it with a painted page, take away the top of the page's slice and add the margin.
  QRectF Rect(const QString& needle) const { return rendered.text->documentLayout()->blockBoundingRect(Block(needle)); }
  // The distance from the last line of `upper` to the first line of `lower`, less the lines themselves.
  double Gap(const QString& upper, const QString& lower) const {
    // Measured between lines and not between blocks, so the answer is the same whether space is
    // kept as a margin or inside a block. A last line ending at 20 and a first line starting at 52
    // give 32. Lines are placed relative to their block, so the block's top is added to each.
    QTextBlock top = Block(upper), bottom = Block(lower);
    QTextLayout* top_layout = top.layout();
    double top_end = Rect(upper).top() + top_layout->lineAt(top_layout->lineCount() - 1).rect().bottom();
    return Rect(lower).top() + bottom.layout()->lineAt(0).rect().top() - top_end;
  }
  // Pages count from 0. The position asked about is the start of the block, so a paragraph that
  // runs over two pages is reported on the one where it begins.
  int PageOf(const QString& needle) const { return layout.PageOf(*rendered.text, Block(needle).position()); }
  // A cursor's charFormat is that of the character before it, so the cursor stands one past the
  // first character of `needle`. Without the 1 the answer would come from the character ahead of
  // the words.
  QTextCharFormat FormatOf(const QString& needle) const {
    QTextBlock block = Block(needle);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.text().indexOf(needle) + 1);
    return cursor.charFormat();
  }
  FixtureDocument document;
  RenderedDocument rendered;
  PageLayout layout;
};

// The pictures and frames of the text, in order.
std::vector<QTextImageFormat> Images(const QTextDocument& text) {
  // A fragment is a stretch of characters with one format, so two pictures side by side with the
  // very same format would count once. Text boxes are documents of their own, and pictures inside
  // them are not listed.
  std::vector<QTextImageFormat> images;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) images.push_back(it.fragment().charFormat().toImageFormat());
    }
  }
  return images;
}

// A drawing of 2 × 1 inches holding `graphic`, inline or floating with `wrap` at `position`.
std::string Drawing(const std::string& graphic, const std::string& wrap = "",
                    const std::string& position = "<wp:posOffset>0</wp:posOffset>") {
  // At 914,400 EMUs to the inch and 96 pixels to the inch the drawing measures 192 × 96 pixels;
  // the checks use these numbers.
  std::string extent = R"(<wp:extent cx="1828800" cy="914400"/>)";
  std::string data = R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData>)" +
                     graphic + "</a:graphicData></a:graphic>";
  // An empty `wrap` makes the drawing inline, and `position` then has no effect. An anchored one
  // is placed from its column, with no vertical position given.
  std::string holder = wrap.empty() ? "<wp:inline>" + extent + data + "</wp:inline>"
                                    : R"(<wp:anchor behindDoc="0"><wp:positionH relativeFrom="column">)" + position +
                                          "</wp:positionH>" + extent + wrap + data + "</wp:anchor>";
  return R"(<w:drawing xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)" + holder +
         "</w:drawing>";
}
// No rule adds a part for `rIdChart`, so these drawings have nothing but their extent to show.
const char* kChart = R"(<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rIdChart"/>)";

// A 4 × 2 pixel PNG of `color` as a part of the package, related to the main part as rIdPicture.
void AddPicture(FixtureDocument& document, Qt::GlobalColor color = Qt::red) {
  // The shape is 2:1, like the drawings' default extent, and the colour is uniform. Scaled up to
  // 192 × 96 pixels, every inner pixel keeps exactly that colour, which is what RedAt relies on.
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(color);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  document.parts["word/media/image1.png"] = png.toStdString();
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(
      rels.find("</Relationships>"),
      R"(<Relationship Id="rIdPicture" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)");
}

const char* kPictureGraphic =
    R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill><a:blip r:embed="rIdPicture"/></pic:blipFill></pic:pic>)";

// A floating drawing of `cx` × `cy` EMUs holding `graphic`, at `horizontal` and `vertical`
// (wp:positionH and wp:positionV's relativeFrom and content), wrapped by `wrap`.
std::string Anchored(const std::string& graphic, const std::string& wrap, const std::string& horizontal_from,
                     const std::string& horizontal, const std::string& vertical_from, const std::string& vertical,
                     bool behind = false, int cx = 1828800, int cy = 914400) {
  // Unlike Drawing, this states both anchors, the size and whether the drawing lies behind the
  // text. `horizontal` and `vertical` take what Offset or Aligned returns.
  return std::string(
             R"(<w:drawing xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)") +
         "<wp:anchor behindDoc=\"" + (behind ? "1" : "0") + "\"><wp:positionH relativeFrom=\"" + horizontal_from +
         "\">" + horizontal + "</wp:positionH><wp:positionV relativeFrom=\"" + vertical_from + "\">" + vertical +
         "</wp:positionV><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/>" + wrap +
         R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData>)" + graphic +
         "</a:graphicData></a:graphic></wp:anchor></w:drawing>";
}
// 9,525 EMUs make one pixel here, so 1,828,800 is 192 pixels.
std::string Offset(int emu) { return "<wp:posOffset>" + std::to_string(emu) + "</wp:posOffset>"; }
std::string Aligned(const std::string& align) { return "<wp:align>" + align + "</wp:align>"; }

// The first page as painted.
QImage FirstPage(const Laid& laid) {
  PagePainter painter(laid.document, laid.rendered, laid.layout);
  QImage page(painter.PageSize(0).toSize(), QImage::Format_RGB32);
  QPainter on(&page);
  // A scale of 1 keeps the image in the layout's own pixels, so positions worked out from the XML
  // can be looked up in it directly.
  painter.Paint(on, 0, 1);
  // The painter ends before the image leaves the function, so that none is active on it when it is
  // returned and read.
  on.end();
  return page;
}
// The colour must match exactly, so the checks look two pixels or so inside an edge, where scaling
// has blended nothing in. A point outside the image gives an invalid colour and hence false, so a
// check that expects false needs a point that is on the page.
bool RedAt(const QImage& page, double x, double y) { return page.pixelColor(int(x), int(y)) == QColor(Qt::red); }

// Whether the first page as painted shows ink where the text lays out the block holding `needle`.
bool InkedOnFirstPage(const Laid& laid, const QString& needle) {
  PagePainter painter(laid.document, laid.rendered, laid.layout);
  QImage page(painter.PageSize(0).toSize(), QImage::Format_RGB32);
  QPainter on(&page);
  painter.Paint(on, 0, 1);
  on.end();
  const PageGeometry& sheet = laid.rendered.sections[0].page;
  const LaidOutPage& laid_out = laid.layout.pages[0];
  QRectF rect = laid.Rect(needle);
  // Where the page draws the slice the block lies in.
  LaidOutPage::Column slice{laid_out.top, laid_out.bottom, 0, 0, 0, false};
  // Slices follow the order of the text, so the last one starting at or above the block is the one
  // that holds it. The half pixel allows for rounding where a block begins exactly at a slice. A
  // page without slices is taken as one piece from its top to its bottom.
  for (const LaidOutPage::Column& column : laid_out.columns) {
    if (rect.top() >= column.top - 0.5) slice = column;
  }
  // This goes from text to page coordinates. With a slice that begins at 200 in the text and at 0
  // on the page, a block at 210 is drawn 10 pixels below the top margin. The left side is the
  // first section's margin less `reach_left`, so the helper fits pages that use that section's
  // margin.
  rect.translate(laid.rendered.PagePixels(sheet.left) - laid.rendered.reach_left + slice.left,
                 laid_out.margin_top + slice.at - slice.top);
  // A pixel in from each edge: hinting may put a glyph's stem on the pixel before the text's
  // own left edge, where a drawing at the same place does not reach.
  for (int y = int(rect.top()) + 1; y < int(rect.bottom()); ++y) {
    for (int x = int(rect.left()) + 1; x < int(rect.right()) && x < page.width(); ++x) {
      // Dark enough counts as ink, whatever drew it. Pure red has a gray value of 87 and passes
      // too, so a red picture over the block would be taken for text.
      if (qGray(page.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

// The fields follow the order in which they are used: the first strings build the document, `add`
// completes the package, and `check` judges the layout.
struct Rule {
  const char* name;
  std::string body;
  std::string styles, numbering;
  std::function<void(FixtureDocument&)> add;  // further parts
  // An ASSERT in a check leaves only that check, so the rules after it still run.
  std::function<void(const Laid&)> check;
};

// Each rule's document fails its check without the rule.
TEST(LayoutRulesTest, EachRuleLaysOutItsDocumentAsWordDoes) {
  const std::string bullet_numbering = R"(
    <w:abstractNum w:abstractNumId="0">
      <w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val=")"
                                       "\uF0B7"
                                       R"("/>
        <w:rPr><w:rFonts w:ascii="Symbol" w:hAnsi="Symbol" w:hint="default"/></w:rPr></w:lvl>
      <w:lvl w:ilvl="1"><w:numFmt w:val="bullet"/><w:lvlText w:val=")"
                                       "\uF0A7"
                                       R"("/>
        <w:rPr><w:rFonts w:ascii="Wingdings" w:hAnsi="Wingdings" w:hint="default"/></w:rPr></w:lvl>
    </w:abstractNum>
    <w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
  auto item = [](int level, const std::string& text) {
    return Paragraph(text,
                     "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"1\"/></w:numPr>");
  };
  auto theme = [](FixtureDocument& document) { AddRelated(document, "theme", "theme/theme1.xml", kTheme); };
  auto fixed_spacing = [](FixtureDocument& document) {
    AddRelated(document, "settings", "settings.xml",
               Settings("<w:compat><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>"));
  };
  auto compatibility_15 = [](FixtureDocument& document) {
    AddRelated(
        document, "settings", "settings.xml",
        Settings(
            R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)"));
  };
  // 240 twips after the first and 480 before the second: the larger alone is 24 pt, or 32 pixels,
  // and the sum is 36 pt, or 48. The same two paragraphs thus tell the two ways of spacing apart.
  const std::string after_12_before_24 = Paragraph("Первый", Spacing(0, 240)) + Paragraph("Второй", Spacing(480, 0));
  Rule rules[] = {
      {"a table is laid out at its own section's text width, not a wider later one's",
       FixedTable(3, 3000, "Слово") + SectionEnd(Portrait()) + Paragraph("Дальше") + "<w:sectPr>" + Landscape() +
           "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // Three columns of 3,000 twips are 600 pixels and fit the portrait text's 642. Stretched
         // to the later landscape section the last cell would end well beyond 600.
         QTextBlock cell = laid.Block("Слово");
         EXPECT_EQ(cell.layout()->lineCount(), 1);
         // The last cell ends where the three columns do, inside the portrait section's text.
         QTextTable* table = QTextCursor(cell).currentTable();
         ASSERT_NE(table, nullptr);
         QTextBlock last = table->cellAt(0, 2).firstCursorPosition().block();
         EXPECT_LE(laid.rendered.text->documentLayout()->blockBoundingRect(last).right(), 9000 / 15.0);
       }},
      {"a table is laid out at its own section's text width, not a narrower later one's",
       FixedTable(3, 4500, "Слово") + SectionEnd(Landscape()) + Paragraph("Дальше") + "<w:sectPr>" + Portrait() +
           "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         EXPECT_EQ(laid.Block("Слово").layout()->lineCount(), 1);
         QTextBlock last = QTextCursor(laid.Block("Слово")).currentTable()->cellAt(0, 2).firstCursorPosition().block();
         // The columns add up to 13,500 twips, 900 pixels. The portrait section's text is 642
         // pixels wide, so a right edge past 800 can only come from the landscape width.
         EXPECT_GT(laid.rendered.text->documentLayout()->blockBoundingRect(last).right(), 12000 / 15.0);
       }},
      {"Symbol's private-use bullet and Wingdings' square are drawn as the signs they stand for",
       item(0, "Первый") + item(1, "Второй") +
           Paragraph("\uF0B7 текст", "", R"(<w:rFonts w:ascii="Symbol" w:hAnsi="Symbol"/>)") +
           R"(<w:p><w:r><w:sym w:font="Symbol" w:char="F0B7"/><w:sym w:font="Wingdings" w:char="F0FC"/><w:t>знак</w:t></w:r></w:p>)",
       "",
       bullet_numbering,
       {},
       [](const Laid& laid) {
         // The list sign is part of the block's text, followed by a tab.
         EXPECT_TRUE(laid.Block("Первый").text().startsWith(u"•\t"));
         EXPECT_TRUE(laid.Block("Второй").text().startsWith(u"▪\t"));
         EXPECT_EQ(laid.Block("текст").text(), u"• текст");
         // Block returns the first match, so this reads the sign of the first list item. Once the
         // sign is an ordinary Unicode character, the Symbol font must be gone from its format,
         // since that font has its own encoding.
         EXPECT_FALSE(laid.FormatOf("•").fontFamilies().toStringList().contains("Symbol"));
         // The two `w:sym` elements name a character and a font, and each is turned into the
         // Unicode sign: F0B7 in Symbol is the bullet and F0FC in Wingdings the check mark.
         EXPECT_EQ(laid.Block("знак").text(), u"•✓знак");
       }},
      {"without fixed spacing the larger of space after and space before separates two paragraphs", after_12_before_24,
       "", "", compatibility_15,
       [](const Laid& laid) { EXPECT_NEAR(laid.Gap("Первый", "Второй"), 24 * 96 / 72.0, 0.5); }},
      {"with fixed spacing space after and space before add up", after_12_before_24, "", "", fixed_spacing,
       [](const Laid& laid) { EXPECT_NEAR(laid.Gap("Первый", "Второй"), 36 * 96 / 72.0, 0.5); }},
      {"contextual spacing leaves no space between paragraphs of one style",
       Paragraph("Первый", Spacing(240, 240) + "<w:contextualSpacing/>") +
           Paragraph("Второй", Spacing(240, 240) + "<w:contextualSpacing/>") + Paragraph("Третий", Spacing(480, 0)),
       "",
       "",
       {},
       [](const Laid& laid) {
         // Each of the two paragraphs asks for 12 pt on both sides, and all of it is dropped. The
         // third has no contextual spacing, so its own 24 pt above remains, which is 32 pixels.
         EXPECT_NEAR(laid.Gap("Первый", "Второй"), 0, 0.5);
         EXPECT_NEAR(laid.Gap("Второй", "Третий"), 24 * 96 / 72.0, 0.5);
       }},
      {"in a table cell the paragraphs are spaced as outside",
       "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + after_12_before_24 +
           "</w:tc></w:tr></w:tbl>",
       "",
       "",
       {},
       [](const Laid& laid) { EXPECT_NEAR(laid.Gap("Первый", "Второй"), 24 * 96 / 72.0, 0.5); }},
      {"a page break that opens a section's first page still breaks: the section's page and the break's each start one",
       Paragraph("Один") + SectionEnd(Portrait()) + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + Paragraph("Два") +
           "<w:sectPr>" + Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // Page 0 holds "Один", page 1 is opened by the new section and holds only the break, and
         // page 2 is opened by the break.
         EXPECT_EQ(laid.layout.pages.size(), 3u);
         EXPECT_EQ(laid.PageOf("Два"), 2);
       }},
      {"a column break in a section of one column starts the next page",
       "<w:p><w:r><w:t>До</w:t></w:r><w:r><w:br w:type=\"column\"/></w:r><w:r><w:t>После</w:t></w:r></w:p>"
       "<w:sectPr>" +
           Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         EXPECT_EQ(laid.layout.pages.size(), 2u);
         // PageOf asks at the start of a block, so an answer of 1 needs the words after the break
         // to begin a block of their own, although the XML has one paragraph.
         EXPECT_EQ(laid.PageOf("После"), 1);
       }},
      {"a page the text flows onto starts with the text, not with its paragraph's space before; after a page break the space stays",
       [] {
         std::string body;
         // About 170 pixels of text a page: nine lines and the paragraph's 48 pixels above it do not fit.
         for (int i = 0; i < 9; ++i) body += Paragraph("Строка " + std::to_string(i), Spacing(0, 0));
         // 720 twips are 36 pt, or 48 pixels. The first paragraph arrives at the new page by
         // overflow, the second by a break, with the same space before.
         body += Paragraph("Перенос", Spacing(720, 0)) + Paragraph("Разрыв", "<w:pageBreakBefore/>" + Spacing(720, 0));
         return body +
                R"(<w:sectPr><w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/></w:sectPr>)";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         int flowed = laid.PageOf("Перенос");
         // Page 0 would mean that all the lines fitted, and then there would be no page top to
         // look at.
         ASSERT_GT(flowed, 0);
         // The page that "Перенос" flows onto begins at its line; the one "Разрыв" starts 36 pt above its line.
         if (laid.PageOf("Строка 8") != flowed) {
           QTextBlock block = laid.Block("Перенос");
           double line_top = laid.Rect("Перенос").top() + block.layout()->lineAt(0).y();
           // The page begins at the line itself, so the 48 pixels of space fall between the two
           // pages and are drawn on neither.
           EXPECT_NEAR(laid.layout.pages[static_cast<size_t>(flowed)].top, line_top, 0.5);
         } else {
           ADD_FAILURE() << "the filler does not end a page before the paragraph";
         }
         size_t broken = static_cast<size_t>(laid.PageOf("Разрыв"));
         QTextBlock block = laid.Block("Разрыв");
         double line_top = laid.Rect("Разрыв").top() + block.layout()->lineAt(0).y();
         EXPECT_NEAR(line_top - laid.layout.pages[broken].top, 48, 0.5);
       }},
      {"the gutter widens the left margin, or the top one when the settings put it there",
       Paragraph("Текст") +
           R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134" w:gutter="720"/></w:sectPr></w:pPr></w:p>)" +
           Paragraph("Дальше") + "<w:sectPr>" + Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // The page's measures stay in twips, with the gutter already added to the margin: 1,134 +
         // 720 = 1,854. The second section has no gutter and keeps the plain margin.
         EXPECT_EQ(laid.rendered.sections[0].page.left, 1134 + 720);
         EXPECT_EQ(laid.rendered.sections[0].page.top, 1134);
         EXPECT_EQ(laid.rendered.sections[1].page.left, 1134);
       }},
      {"the gutter goes on top with w:gutterAtTop",
       Paragraph("Текст") +
           R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:bottom="1134" w:left="1134" w:right="1134" w:gutter="720"/></w:sectPr>)",
       "", "",
       [](FixtureDocument& document) {
         AddRelated(document, "settings", "settings.xml", Settings("<w:gutterAtTop/>"));
       },
       [](const Laid& laid) {
         EXPECT_EQ(laid.rendered.sections[0].page.left, 1134);
         // The same gutter now goes to the top, and the left margin is untouched.
         EXPECT_EQ(laid.rendered.sections[0].page.top, 1134 + 720);
       }},
      {"automatic spacing is 14 pt, none above a cell's first paragraph or below its last",
       Paragraph("Первый", R"(<w:spacing w:before="0" w:after="0" w:afterAutospacing="1"/>)") +
           Paragraph("Второй", R"(<w:spacing w:before="0" w:beforeAutospacing="1" w:after="0"/>)") +
           "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" +
           Paragraph("Ячейка", R"(<w:spacing w:beforeAutospacing="1" w:afterAutospacing="1"/>)") +
           "</w:tc></w:tr></w:tbl>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // The spacing given as 0 beside the automatic one is ignored. Both paragraphs ask for 14
         // pt where they meet, and the larger of the two counts, not their sum: 18.7 pixels.
         EXPECT_NEAR(laid.Gap("Первый", "Второй"), 14 * 96 / 72.0, 0.5);
         // The cell's only paragraph is both its first and its last, so both of its automatic
         // spaces vanish.
         EXPECT_DOUBLE_EQ(laid.Block("Ячейка").blockFormat().topMargin(), 0);
         EXPECT_DOUBLE_EQ(laid.Block("Ячейка").blockFormat().bottomMargin(), 0);
       }},
      {"a cell's top and bottom margins, from the table or the cell itself, take room",
       R"(<w:tbl><w:tblPr><w:tblCellMar><w:top w:w="150" w:type="dxa"/><w:bottom w:w="150" w:type="dxa"/></w:tblCellMar></w:tblPr>)"
       R"(<w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:tc>)" +
           Paragraph("Таблица", Spacing(0, 0)) +
           R"(</w:tc><w:tc><w:tcPr><w:tcMar><w:top w:w="600" w:type="dxa"/></w:tcMar></w:tcPr>)" +
           Paragraph("Ячейка", Spacing(0, 0)) + "</w:tc></w:tr></w:tbl>",
       "",
       "",
       {},
       [](const Laid& laid) {
         QTextTable* table = QTextCursor(laid.Block("Таблица")).currentTable();
         ASSERT_NE(table, nullptr);
         // The table's 150 twips are 10 pixels and the second cell's own 600 are 40. That cell
         // names only its top margin, so its bottom one still comes from the table.
         QRectF frame = laid.rendered.text->documentLayout()->frameBoundingRect(table);
         // 10 pixels above the first cell's text, 40 above the second's, 10 below each.
         EXPECT_NEAR(laid.Rect("Ячейка").top() - laid.Rect("Таблица").top(), 30, 1.5);
         // The second cell is the taller one and sets the row's height: 40 above, its line, and 10
         // below.
         EXPECT_NEAR(frame.height(), 40 + laid.Rect("Ячейка").height() + 10, 2);
       }},
      {"a theme font named beside an explicit font wins, an explicit font above an inherited theme font wins",
       Paragraph(
           "Тема", "",
           R"(<w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif" w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi"/>)") +
           Paragraph("Заголовок", "<w:pStyle w:val=\"Explicit\"/>",
                     R"(<w:rFonts w:asciiTheme="majorHAnsi" w:hAnsiTheme="majorHAnsi"/>)") +
           Paragraph("Явный", "<w:pStyle w:val=\"Themed\"/>",
                     R"(<w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif"/>)"),
       R"(<w:style w:type="paragraph" w:styleId="Explicit"><w:rPr><w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif"/></w:rPr></w:style>
          <w:style w:type="paragraph" w:styleId="Themed"><w:rPr><w:rFonts w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi"/></w:rPr></w:style>)",
       "", theme,
       [](const Laid& laid) {
         // Within one `w:rFonts` the theme font wins, hence the body font Liberation Mono. Between
         // levels the nearer one wins: the run's heading font over its style's explicit font, and
         // the run's explicit font over its style's theme font.
         EXPECT_EQ(laid.FormatOf("Тема").fontFamilies().toStringList().value(0), "Liberation Mono");
         EXPECT_EQ(laid.FormatOf("Заголовок").fontFamilies().toStringList().value(0), "Liberation Sans");
         EXPECT_EQ(laid.FormatOf("Явный").fontFamilies().toStringList().value(0), "Liberation Serif");
       }},
      {"the empty rest of a paragraph after its page break leaves no blank line at the next page's top",
       Paragraph("Первая страница") + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + Paragraph("Вторая страница") +
           "<w:sectPr>" + Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // The break's paragraph holds nothing but the break, so its rest would be an empty line
         // on page 1 if it took any room.
         ASSERT_EQ(laid.layout.pages.size(), 2u);
         EXPECT_EQ(laid.PageOf("Вторая страница"), 1);
         // The rest of the break's paragraph takes no line (a pixel at most) above the text.
         EXPECT_NEAR(laid.Rect("Вторая страница").top(), laid.layout.pages[1].top, 1.5);
       }},
      {"a cell aligned to its middle or bottom is drawn whole, and so is the tallest cell beside it",
       [] {
         // Each of the two tables has a cell of three paragraphs beside a cell of one, both
         // aligned the same way. The shorter cell has room to move, while the taller one fills the
         // row and must stay where it is.
         std::string tables;
         for (const char* align : {"center", "bottom"}) {
           std::string cell = std::string("<w:tc><w:tcPr><w:vAlign w:val=\"") + align + "\"/></w:tcPr>";
           tables += "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr>" + cell +
                     Paragraph(std::string("Один ") + align) + Paragraph("Два") +
                     Paragraph(std::string("Три ") + align) + "</w:tc>" + cell +
                     Paragraph(std::string("Короткая ") + align) + "</w:tc></w:tr></w:tbl>" + Paragraph("Между");
         }
         return tables + "<w:sectPr>" + Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         // The first and the last paragraph of the taller cell are both looked for, so text cut
         // off at either end of the row fails the check.
         for (const char* needle :
              {"Один center", "Три center", "Короткая center", "Один bottom", "Три bottom", "Короткая bottom"}) {
           EXPECT_TRUE(InkedOnFirstPage(laid, needle)) << needle;
         }
         // Both cells start at the same height, so a lower top shows that the short text was
         // really moved down.
         EXPECT_GT(laid.Rect("Короткая bottom").top(), laid.Rect("Один bottom").top());
       }},
      {"right-to-left and Arabic text takes the complex script size, weight and font",
       Paragraph(
           "مرحبا", "",
           R"(<w:rFonts w:ascii="Liberation Serif" w:cs="Liberation Sans"/><w:sz w:val="20"/><w:szCs w:val="40"/><w:b/>)") +
           Paragraph("Знаки", "", R"(<w:rtl/><w:sz w:val="20"/><w:szCs w:val="30"/><w:iCs/>)") +
           Paragraph("Latin", "", R"(<w:sz w:val="20"/><w:szCs w:val="40"/>)"),
       "",
       "",
       {},
       [](const Laid& laid) {
         // The run gives both sets of properties. Arabic letters take the complex script ones: 40
         // half-points make 20 pt, the font comes from `w:cs`, and `w:b` does not apply because
         // the complex script has a bold property of its own.
         QTextCharFormat arabic = laid.FormatOf("مرحبا");
         EXPECT_DOUBLE_EQ(arabic.fontPointSize(), 20);
         EXPECT_NE(arabic.fontWeight(), QFont::Bold);
         EXPECT_EQ(arabic.fontFamilies().toStringList().value(0), "Liberation Sans");
         // These letters are Cyrillic, but `w:rtl` makes the run a complex script one: 30
         // half-points are 15 pt, and `w:iCs` makes it italic.
         EXPECT_DOUBLE_EQ(laid.FormatOf("Знаки").fontPointSize(), 15);
         EXPECT_TRUE(laid.FormatOf("Знаки").fontItalic());
         // Latin text without the mark ignores `w:szCs` and keeps 20 half-points, 10 pt.
         EXPECT_DOUBLE_EQ(laid.FormatOf("Latin").fontPointSize(), 10);
       }},
      {"the whitespace at the ends of an unpreserved w:t is not drawn",
       "<w:p><w:r><w:t>до</w:t></w:r><w:r><w:t> после</w:t></w:r></w:p>",
       "",
       "",
       {},
       [](const Laid& laid) { EXPECT_EQ(laid.Block("до").text(), u"допосле"); }},
      {"a section in two columns fills the first column, then the second, at the column's width",
       [] {
         std::string body;
         // The text area is 170 pixels high, too little for 16 lines in one column, so the text
         // has to go on into the second.
         for (int i = 0; i < 16; ++i) body += Paragraph("Строка " + std::to_string(i));
         return body +
                R"(<w:sectPr><w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/>)"
                R"(<w:cols w:num="2" w:space="360" w:sep="1"/></w:sectPr>)";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         ASSERT_EQ(laid.layout.pages.size(), 1u);
         const std::vector<LaidOutPage::Column>& columns = laid.layout.pages[0].columns;
         ASSERT_EQ(columns.size(), 2u);
         // The text is 6,000 − 2 × 720 = 4,560 twips wide. Less the 360 between the columns, each
         // gets 2,100, so the second starts 2,460 twips, or 164 pixels, from the text's left edge.
         EXPECT_DOUBLE_EQ(columns[1].left, (2100 + 360) / 15.0);
         EXPECT_GT(columns[0].bottom, laid.Rect("Строка 9").bottom());
         EXPECT_LE(columns[1].top, laid.Rect("Строка 15").top());
         // The lines are broken at the width of one column, 140 pixels, and not at that of the
         // whole text.
         EXPECT_LE(laid.rendered.text->textWidth(), 2100 / 15.0 + 0.5);
         EXPECT_TRUE(InkedOnFirstPage(laid, "Строка 0"));
         EXPECT_TRUE(InkedOnFirstPage(laid, "Строка 15"));
       }},
      {"columns followed on their page by a continuous section are balanced, and its text goes on below them",
       [] {
         // Three continuous sections share the page: the heading, six lines in two columns, and
         // the paragraph after them. Each one's properties come at its end.
         std::string body = Paragraph("Заголовок");
         body += R"(<w:p><w:pPr><w:sectPr><w:type w:val="continuous"/>)" + Portrait() + "</w:sectPr></w:pPr></w:p>";
         for (int i = 0; i < 6; ++i) body += Paragraph("Строка " + std::to_string(i));
         body += R"(<w:p><w:pPr><w:sectPr><w:type w:val="continuous"/>)" + Portrait() +
                 R"(<w:cols w:num="2" w:space="720"/></w:sectPr></w:pPr></w:p>)";
         return body + Paragraph("После") + R"(<w:sectPr><w:type w:val="continuous"/>)" + Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         ASSERT_EQ(laid.layout.pages.size(), 1u);
         const std::vector<LaidOutPage::Column>& slices = laid.layout.pages[0].columns;
         ASSERT_EQ(slices.size(), 4u);  // the heading across, two columns, the text after across
         EXPECT_EQ(slices[1].width > 0, slices[2].width > 0);
         EXPECT_GT(slices[2].left, 0);
         // Six equal lines balance as three and three; the tolerance lets the columns differ by
         // about one line.
         EXPECT_NEAR(slices[1].bottom - slices[1].top, slices[2].bottom - slices[2].top, 16);
         EXPECT_LE(slices[1].top, laid.Rect("Строка 0").top() + 0.5);
         EXPECT_GE(slices[2].bottom, laid.Rect("Строка 5").bottom() - 0.5);
         // The text after the columns is drawn right below them, not below the height they have in one column.
         EXPECT_NEAR(slices[3].at, slices[1].at + (slices[1].bottom - slices[1].top), 16);
         // The last line stands in the second column, so ink there shows that the column is
         // painted beside the first.
         EXPECT_TRUE(InkedOnFirstPage(laid, "Строка 5"));
       }},
      {"a chart takes the room its extent gives it, drawn as a frame",
       "<w:p><w:r>" + Drawing(kChart) + "</w:r></w:p>",
       "",
       "",
       {},
       [](const Laid& laid) {
         std::vector<QTextImageFormat> images = Images(*laid.rendered.text);
         ASSERT_EQ(images.size(), 1u);
         EXPECT_DOUBLE_EQ(images[0].width(), 192);
         EXPECT_DOUBLE_EQ(images[0].height(), 96);
       }},
      {"a floating drawing without wrapping takes no room; one wrapped top and bottom takes its extent",
       "<w:p><w:r>" + Drawing(kChart, "<wp:wrapNone/>") + "</w:r></w:p><w:p><w:r>" +
           Drawing(kChart, "<wp:wrapTopAndBottom/>") + "</w:r></w:p>",
       "",
       "",
       {},
       [](const Laid& laid) {
         std::vector<QTextImageFormat> images = Images(*laid.rendered.text);
         // There are two drawings in the document and one object in its text: the unwrapped one is
         // kept out of the lines, and what is left has the full inch of height.
         ASSERT_EQ(images.size(), 1u);
         EXPECT_DOUBLE_EQ(images[0].height(), 96);
       }},
      {"alternate content without a picture of its own shows its fallback's picture in its place",
       std::string(
           R"(<w:p><w:r><mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)") +
           R"(<mc:Choice Requires="wps">)" +
           Drawing(R"(<wps:wsp xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"/>)") +
           R"(</mc:Choice><mc:Fallback><w:pict><v:shape xmlns:v="urn:schemas-microsoft-com:vml" style="width:144pt;height:72pt">)"
           R"(<v:imagedata r:id="rIdPicture"/></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>)",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         std::vector<QTextImageFormat> images = Images(*laid.rendered.text);
         ASSERT_EQ(images.size(), 1u);
         // The width cannot tell which of the two was shown, since the choice's drawing and the
         // fallback's 144 pt both come to 192 pixels. The image's name can.
         EXPECT_TRUE(images[0].name().startsWith("dolmet-image:"));
         EXPECT_DOUBLE_EQ(images[0].width(), 192);
       }},
      {"a row is at least as tall as w:trHeight asks, its text at the cell's own alignment; an auto height is the text's",
       [] {
         // Each row has one cell and a height rule of its own, so the four rules can be read off
         // the tops of the rows.
         auto row = [](const std::string& height, const std::string& cell_properties, const std::string& text) {
           return "<w:tr><w:trPr>" + height + "</w:trPr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/>" +
                  cell_properties + "</w:tcPr>" + Paragraph(text) + "</w:tc></w:tr>";
         };
         return R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="3000"/></w:tblGrid>)" +
                row(R"(<w:trHeight w:val="1440"/>)", "", "Наименьшая") +
                row(R"(<w:trHeight w:val="720" w:hRule="exact"/>)", R"(<w:vAlign w:val="bottom"/>)", "Точная") +
                row(R"(<w:trHeight w:val="1440" w:hRule="auto"/>)", "", "Своя") +
                row(R"(<w:trHeight w:val="60" w:hRule="atLeast"/>)", "", "Выше") + "</w:tbl>" + Paragraph("После") +
                "<w:sectPr>" + Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         QTextTable* table = nullptr;
         // The first table among the top-level frames is taken; a frame that is not a table gives
         // a null cast and is passed over.
         for (QTextFrame* frame : laid.rendered.text->rootFrame()->childFrames()) {
           if (!table) table = qobject_cast<QTextTable*>(frame);
         }
         ASSERT_NE(table, nullptr);
         std::vector<double> tops = TableRowTops(*table, *laid.rendered.text->documentLayout());
         // The list has one entry more than the table has rows: the last is the foot of the table,
         // so each height is a difference of neighbours.
         ASSERT_EQ(tops.size(), 5u);
         // The row with an automatic height serves as the measure of one line, because its 1,440
         // twips must have no effect.
         double line = laid.Rect("Своя").height();
         // A height without a rule is a minimum: 1,440 twips are 96 pixels, more than the line
         // needs. The exact 720 below gives 48, and the last row's minimum of 60 twips, 4 pixels,
         // gives way to the line.
         EXPECT_NEAR(tops[1] - tops[0], 96, 1);  // 1440 twips
         EXPECT_NEAR(tops[2] - tops[1], 48, 1);
         EXPECT_NEAR(tops[3] - tops[2], line, 1);
         EXPECT_NEAR(tops[4] - tops[3], line, 1);  // taller than asked
         // Aligned to the bottom: the text sits at the foot of its taller row.
         EXPECT_NEAR(laid.Rect("Точная").bottom(), tops[2], 1);
         EXPECT_NEAR(laid.Rect("Наименьшая").top(), tops[0], 1);
       }},
      {"an exact row is no taller than w:trHeight gives: the text below its foot is cut off",
       R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:trPr>)"
       R"(<w:trHeight w:val="300" w:hRule="exact"/></w:trPr><w:tc>)" +
           Paragraph("Видна", Spacing(0, 0)) + Paragraph("Срезана", Spacing(0, 0)) + Paragraph("3", Spacing(0, 0)) +
           Paragraph("4", Spacing(0, 0)) + Paragraph("Скрыта", Spacing(0, 0)) + "</w:tc><w:tc>" +
           Paragraph("Рядом", Spacing(0, 0)) + "</w:tc></w:tr></w:tbl>" + Paragraph("После") + "<w:sectPr>" +
           Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         QTextTable* table = QTextCursor(laid.Block("Видна")).currentTable();
         ASSERT_NE(table, nullptr);
         std::vector<double> tops = TableRowTops(*table, *laid.rendered.text->documentLayout());
         ASSERT_EQ(tops.size(), 2u);
         // Five paragraphs stand in a row fixed at 300 twips, which is 20 pixels.
         EXPECT_NEAR(tops[1] - tops[0], 20, 1);  // 300 twips, not five lines
         // The hidden text still has its place in the layout, below the foot of the row; it is the
         // painting that leaves it out. That is why the next check looks for ink at that place and
         // must find none.
         EXPECT_GT(laid.Rect("Скрыта").top(), tops[1]);
         EXPECT_TRUE(InkedOnFirstPage(laid, "Видна"));
         EXPECT_TRUE(InkedOnFirstPage(laid, "Рядом"));
         EXPECT_FALSE(InkedOnFirstPage(laid, "Скрыта"));
         EXPECT_NEAR(laid.Rect("После").top(), tops[1], 1);  // right under the row
       }},
      {"a column break in a section in columns starts the next column, and from the last one the next page",
       "<w:p><w:r><w:t>Первая</w:t></w:r><w:r><w:br w:type=\"column\"/></w:r><w:r><w:t>Вторая</w:t></w:r></w:p>"
       "<w:p><w:r><w:br w:type=\"column\"/></w:r></w:p>" +
           Paragraph("Третья") +
           R"(<w:sectPr><w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/>)"
           R"(<w:cols w:num="2" w:space="360"/></w:sectPr>)",
       "",
       "",
       {},
       [](const Laid& laid) {
         ASSERT_EQ(laid.layout.pages.size(), 2u);
         // The first break moves from the first column to the second on the same page. The second
         // break is met in the last column, so the text after it goes to page 1.
         EXPECT_EQ(laid.PageOf("Первая"), 0);
         EXPECT_EQ(laid.PageOf("Вторая"), 0);
         EXPECT_EQ(laid.PageOf("Третья"), 1);
         const std::vector<LaidOutPage::Column>& columns = laid.layout.pages[0].columns;
         ASSERT_EQ(columns.size(), 2u);
         EXPECT_LT(laid.Rect("Первая").top(), columns[0].bottom);
         // The line and not the block is compared, since a block may begin with space that falls
         // before the column's top.
         EXPECT_GE(laid.Rect("Вторая").top() + laid.Block("Вторая").layout()->lineAt(0).y(), columns[1].top - 0.5);
         EXPECT_TRUE(InkedOnFirstPage(laid, "Вторая"));
       }},
      {"a floating drawing wrapped on its sides stands at its side of the column, its paragraph's text beside it",
       "<w:p><w:r>" +
           Drawing(
               R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill><a:blip r:embed="rIdPicture"/></pic:blipFill></pic:pic>)",
               R"(<wp:wrapSquare wrapText="bothSides"/>)") +
           "</w:r><w:r><w:t>Справа от рамки</w:t></w:r></w:p><w:p><w:r>" +
           Drawing(kChart, "<wp:wrapTight/>", "<wp:align>right</wp:align>") +
           "</w:r><w:r><w:t>Слева от рамки</w:t></w:r></w:p>" + Paragraph("Сбоку") + "<w:sectPr>" + Portrait() +
           "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         // The text is 642.5 pixels wide here, and the checks below leave out the 192 pixels that
         // a drawing takes on either side.
         double width = laid.rendered.text->textWidth();
         // The picture is drawn where it floats, at the column's top left, whole below the page's last line.
         PagePainter painter(laid.document, laid.rendered, laid.layout);
         QImage page(painter.PageSize(0).toSize(), QImage::Format_RGB32);
         QPainter on(&page);
         painter.Paint(on, 0, 1);
         on.end();
         // The point is the middle of a 192 × 96 picture in the column's upper left corner.
         EXPECT_EQ(page.pixelColor(int(laid.rendered.PagePixels(1134)) + 96, laid.layout.pages[0].margin_top + 48),
                   QColor(Qt::red));
         QTextLine beside_left = laid.Block("Справа").layout()->lineAt(0);
         // The line has to start to the right of the 192-pixel drawing; one pixel is allowed for
         // rounding.
         EXPECT_GE(beside_left.x(), 191);
         EXPECT_LT(beside_left.height(), 48);  // a line of text, not as tall as the drawing
         // The next paragraphs flow beside the first drawing too, and then between the two.
         EXPECT_GE(laid.Block("Слева").layout()->lineAt(0).x(), 191);
         // The first drawing is 96 pixels high and the paragraphs are short, so this one still has
         // the left drawing beside it, and the right one as well. Its line must therefore be
         // narrowed from both ends.
         QTextLine between = laid.Block("Сбоку").layout()->lineAt(0);
         EXPECT_GE(between.x(), 191);
         EXPECT_LE(between.x() + between.width(), width - 191);
       }},
      {"a floating drawing wrapped top and bottom has its paragraph's text above and below, none beside it",
       "<w:p><w:r><w:t>Над</w:t></w:r><w:r>" + Drawing(kChart, "<wp:wrapTopAndBottom/>") +
           "</w:r><w:r><w:t>Под</w:t></w:r></w:p>",
       "",
       "",
       {},
       [](const Laid& laid) {
         QTextBlock block = laid.Block("Под");
         QTextLayout* lines = block.layout();
         // Both words are in one block with the drawing between them, so the lines are found by
         // the position of the words and not by their number.
         QTextLine above = lines->lineForTextPosition(block.text().indexOf("Над"));
         QTextLine below = lines->lineForTextPosition(block.text().indexOf("Под"));
         ASSERT_TRUE(above.isValid() && below.isValid());
         EXPECT_LT(above.height(), 48);
         // The lower text starts at least the drawing's 96 pixels, less one for rounding, below
         // the end of the upper line. The check above has made sure that the drawing is not inside
         // that line.
         EXPECT_GE(below.y(), above.y() + above.height() + 95);
       }},
      {"the first page shows the space before the text's first paragraph",
       Paragraph("Первый", Spacing(480, 0)) + Paragraph("Второй") + "<w:sectPr>" + Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         double line_top = laid.Rect("Первый").top() + laid.Block("Первый").layout()->lineAt(0).y();
         // 480 twips are 32 pixels. The page starts where the space does, unlike a page that text
         // flows onto, which starts at the line.
         EXPECT_NEAR(line_top - laid.layout.pages[0].top, 32, 0.5);
         EXPECT_TRUE(InkedOnFirstPage(laid, "Первый"));
       }},
      {"a cell's first paragraph's space before and its last one's space after lie inside the cell",
       [] {
         auto table = [](const std::string& first) {
           return R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:tc>)" + first +
                  "</w:tc></w:tr><w:tr><w:tc>" + Paragraph("Вторая", Spacing(0, 0)) + "</w:tc></w:tr></w:tbl>";
         };
         // The first table tests the space above a cell's text, the second the space below it. All
         // the other paragraphs have none, so extra height can come only from these two.
         return Paragraph("До", Spacing(0, 0)) + table(Paragraph("Верхняя", Spacing(240, 0))) +
                Paragraph("Между", Spacing(0, 0)) +
                table(Paragraph("Средняя", Spacing(0, 0)) + Paragraph("Нижняя", Spacing(0, 288))) + "<w:sectPr>" +
                Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         // A paragraph outside the tables gives the height of one line, and the rows' heights are
         // compared with it.
         const double line = laid.Rect("Между").height();
         auto rows = [&](const QString& needle) {
           return TableRowTops(*QTextCursor(laid.Block(needle)).currentTable(), *laid.rendered.text->documentLayout());
         };
         std::vector<double> upper = rows("Верхняя"), lower = rows("Нижняя");
         EXPECT_NEAR(upper[0], laid.Rect("До").bottom(), 1);  // the table starts right below the text before it
         EXPECT_NEAR(upper[1] - upper[0], line + 16, 1);      // 12 pt above the text
         EXPECT_NEAR(laid.Rect("Верхняя").top() - upper[0], 16, 1);
         EXPECT_NEAR(lower[1] - lower[0], 2 * line + 19.2, 1);  // 14.4 pt below it
       }},
      {"a line holding a picture in a paragraph spaced 1.15 lines takes the text's extra room, not 1.15 times the "
       "picture's",
       [] {
         const std::string picture =
             "<w:r>" +
             Drawing(
                 R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill><a:blip r:embed="rIdPicture"/></pic:blipFill></pic:pic>)") +
             "</w:r>";
         // With the rule `auto` the value counts in 240ths of a line: 276 / 240 = 1.15.
         const std::string spaced = R"(<w:spacing w:before="0" w:after="0" w:line="276" w:lineRule="auto"/>)";
         return Paragraph("Текст", Spacing(0, 0)) + "<w:p><w:pPr>" + Spacing(0, 0) + "</w:pPr>" + picture +
                "<w:r><w:t>Одна</w:t></w:r></w:p><w:p><w:pPr>" + spaced + "</w:pPr>" + picture +
                "<w:r><w:t>Рядом</w:t></w:r></w:p>" + Paragraph("Строка 1,15", spaced) +
                Paragraph("Конец", Spacing(0, 0));
       }(),
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         const double line = laid.Rect("Текст").height();
         // The paragraph with the same picture at single spacing ends where the spaced one starts,
         // so the distance between them is the picture line's own height.
         const double single = laid.Rect("Рядом").top() - laid.Rect("Одна").top();
         // With a text line of 18 and a picture line of 100 the result should be 102.7; stretching
         // the whole line would give 115.
         EXPECT_NEAR(laid.Rect("Строка 1,15").top() - laid.Rect("Рядом").top(), single + 0.15 * line, 1);
         // Text alone still takes 1.15 times its line.
         EXPECT_NEAR(laid.Rect("Конец").top() - laid.Rect("Строка 1,15").top(), 1.15 * line, 1);
       }},
      {"footnotes take room at the foot of the page their reference is on, and are drawn there",
       [] {
         std::string body;
         for (int i = 0; i < 8; ++i) {
           std::string text = "Строка " + std::to_string(i);
           body += i == 1 ? "<w:p><w:r><w:t>" + text + "</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>"
                          : Paragraph(text, Spacing(0, 0));
         }
         return body +
                R"(<w:sectPr><w:pgSz w:w="6000" w:h="4000"/><w:pgMar w:top="720" w:bottom="720" w:left="720" w:right="720" w:header="360" w:footer="360"/></w:sectPr>)";
       }(),
       "", "",
       [](FixtureDocument& document) {
         AddRelated(
             document, "footnotes", "footnotes.xml",
             R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
             R"(<w:footnote w:id="1"><w:p><w:r><w:t>Чужая сноска</w:t></w:r></w:p></w:footnote>)"
             R"(<w:footnote w:id="2"><w:p><w:r><w:t>Сноска</w:t></w:r></w:p><w:p><w:r><w:t>в три</w:t></w:r></w:p>)"
             R"(<w:p><w:r><w:t>строки</w:t></w:r></w:p></w:footnote></w:footnotes>)");
       },
       [](const Laid& laid) {
         // Without the note the eight lines fit one page of 2,560 twips; with it, not.
         PageLayout layout =
             LayOutPages(laid.rendered, *laid.rendered.text, {}, MeasureFootnotes(laid.document, laid.rendered));
         // The first layout knows nothing of the notes and has one page; the second gets their
         // measures and needs two. The text is the same in both, so the difference is the notes'
         // room.
         ASSERT_EQ(laid.layout.pages.size(), 1u);
         ASSERT_EQ(layout.pages.size(), 2u);
         // The note belongs to the page that holds its reference, and it is not carried to the
         // second page.
         EXPECT_EQ(layout.pages[0].notes, std::vector<std::string>{"2"});
         EXPECT_TRUE(layout.pages[1].notes.empty());
         const double line = laid.Rect("Строка 0").height();
         // Three lines of the note and at least 16 pixels more are taken from the page's 2,560
         // twips, about 170.7 pixels.
         EXPECT_LE(layout.pages[0].bottom - layout.pages[0].top, 2560 / 15.0 - 3 * line - 16 + 0.5);
         // The note is drawn at the foot of the first page's text, below a line.
         PagePainter painter(laid.document, laid.rendered, layout);
         QImage page(painter.PageSize(0).toSize(), QImage::Format_RGB32);
         QPainter on(&page);
         painter.Paint(on, 0, 1);
         on.end();
         bool inked = false;
         const int foot = page.height() - 48;  // the bottom margin, 720 twips
         // The search covers the two lowest lines of the text area. The body ends well above them,
         // as just checked, so ink there is the note's.
         for (int y = foot - int(2 * line); y < foot; ++y) {
           for (int x = 48; x < page.width() - 48; ++x) inked = inked || qGray(page.pixel(x, y)) < 128;
         }
         EXPECT_TRUE(inked);
       }},
      {"a centred table wider than the text stands out of it on both sides",
       [] {
         std::string cells;
         for (int c = 0; c < 3; ++c)
           cells += R"(<w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr>)" +
                    Paragraph("Ячейка" + std::to_string(c)) + "</w:tc>";
         return Paragraph("Текст") +
                R"(<w:tbl><w:tblPr><w:tblW w:w="12000" w:type="dxa"/><w:jc w:val="center"/><w:tblLayout w:type="fixed"/></w:tblPr>)"
                R"(<w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="4000"/><w:gridCol w:w="4000"/></w:tblGrid><w:tr>)" +
                cells + "</w:tr></w:tbl>" + Paragraph("После") + "<w:sectPr>" + Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         QTextTable* table = QTextCursor(laid.Block("Ячейка0")).currentTable();
         ASSERT_NE(table, nullptr);
         // The cell's text starts after its padding, so the padding is taken off to compare the
         // edge of the table with the edge of the text.
         const double padding = table->cellAt(0, 0).format().toTableCellFormat().leftPadding();
         auto text_left = [&](const QString& needle) {
           return laid.Rect(needle).left() + laid.Block(needle).layout()->lineAt(0).x();
         };
         // (12,000 − 9,638) / 2 twips left of the text's edge, and as far right of its other edge.
         EXPECT_NEAR(text_left("Ячейка0") - padding - text_left("Текст"), -1181 / 15.0, 1);
         // The third column starts two columns of 4,000 twips after the first, so the table keeps
         // its full width and is not squeezed into the text.
         EXPECT_NEAR(text_left("Ячейка2") - text_left("Ячейка0"), 8000 / 15.0, 1);
         // The paragraph after the table is back at the text's edge, so the overhang moves nothing
         // else.
         EXPECT_NEAR(text_left("После"), text_left("Текст"), 0.5);
       }},
      {"a negative indent moves the paragraph's text into the margin beside it",
       [] {
         // The words are long enough to fill more than one line, because the check of the hanging
         // indent reads the second line too.
         const std::string words =
             "Слова абзаца, который заходит на поля страницы слева и справа, одно за другим, "
             "пока строка не кончится и не начнётся следующая.";
         return Paragraph("Обычный. " + words) + Paragraph("Левый. " + words, R"(<w:ind w:left="-720"/>)") +
                Paragraph("Оба. " + words, R"(<w:ind w:left="-360" w:right="-360" w:hanging="360"/>)") + "<w:sectPr>" +
                Portrait() + "</w:sectPr>";
       }(),
       "",
       "",
       {},
       [](const Laid& laid) {
         // Where each paragraph's first and second lines start and end, in the text's pixels.
         auto line = [&](const QString& needle, int i) {
           QTextLine at = laid.Block(needle).layout()->lineAt(i);
           return std::pair(laid.Rect(needle).left() + at.x(), laid.Rect(needle).left() + at.x() + at.width());
         };
         const auto [left, right] = line("Обычный", 0);
         EXPECT_NEAR(line("Левый", 0).first, left - 48, 0.5);
         // Only the left side has an indent, so the line gets longer and its right end stays in
         // place.
         EXPECT_NEAR(line("Левый", 0).second, right, 0.5);
         EXPECT_NEAR(line("Оба", 0).first, left - 48, 0.5);  // the hanging first line reaches farther
         EXPECT_NEAR(line("Оба", 1).first, left - 24, 0.5);
         EXPECT_NEAR(line("Оба", 1).second, right + 24, 0.5);
         // Drawn in the margin: ink left of the text's edge, beside the paragraph.
         PagePainter painter(laid.document, laid.rendered, laid.layout);
         QImage page(painter.PageSize(0).toSize(), QImage::Format_RGB32);
         QPainter on(&page);
         painter.Paint(on, 0, 1);
         on.end();
         const double margin = laid.rendered.PagePixels(1134);
         const QRectF block = laid.Rect("Левый");
         bool inked = false;
         for (int y = int(block.top() + laid.layout.pages[0].margin_top);
              y < int(block.bottom() + laid.layout.pages[0].margin_top); ++y) {
           // The indent moves the text 48 pixels to the left; the strip searched leaves out two
           // pixels at either end, so the paragraph's normal edge does not count.
           for (int x = int(margin - 46); x < int(margin - 2); ++x) inked = inked || qGray(page.pixel(x, y)) < 128;
         }
         EXPECT_TRUE(inked);
       }},
      {"a floating drawing without wrapping is drawn where its offsets from the page put it, and moves no text",
       "<w:p><w:r>" + Anchored(kPictureGraphic, "<wp:wrapNone/>", "page", Offset(1828800), "page", Offset(2743200)) +
           "</w:r><w:r><w:t>Первая строка</w:t></w:r></w:p>" + Paragraph("Вторая") + "<w:sectPr>" + Portrait() +
           "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         EXPECT_TRUE(Images(*laid.rendered.text).empty());  // no object in the text's lines
         EXPECT_NEAR(laid.Rect("Первая").top(), 0, 0.5);
         // The drawing is 96 pixels high. A second paragraph that starts above 48 shows that it
         // took no room.
         EXPECT_LT(laid.Rect("Вторая").top(), 48);
         QImage page = FirstPage(laid);
         // 2 inches from the sheet's left edge, 3 from its top: 192 and 288 pixels; 192 × 96 pixels large.
         EXPECT_TRUE(RedAt(page, 192 + 2, 288 + 2));
         // The two hits are near opposite corners of the picture and the two misses just outside
         // its left and lower edges, so together they fix both its place and its size.
         EXPECT_TRUE(RedAt(page, 192 + 190, 288 + 94));
         EXPECT_FALSE(RedAt(page, 192 - 2, 288 + 2));
         EXPECT_FALSE(RedAt(page, 192 + 2, 288 + 98));
       }},
      {"a header's floating drawing without wrapping is drawn at its place on the page, under the text",
       Paragraph("Текст") + R"(<w:sectPr><w:headerReference w:type="default" r:id="rIdheader"/>)" + Portrait() +
           "</w:sectPr>",
       "", "",
       [](FixtureDocument& document) {
         // This call stores the picture's part and relates it to the main part. Relationship ids
         // hold only within the part that uses them, so the header needs a relationships part of
         // its own under the same id.
         AddPicture(document);
         // The type "header" gives the relationship the id `rIdheader`, which the section's header
         // reference names.
         AddRelated(
             document, "header", "header1.xml",
             R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:p><w:r>)" +
                 Anchored(kPictureGraphic, "<wp:wrapNone/>", "page", Offset(0), "page", Offset(914400 * 5)) +
                 "</w:r><w:r><w:t>Шапка</w:t></w:r></w:p></w:hdr>");
         // The header's picture, related to the header part as the main part relates its own.
         document.parts["word/_rels/header1.xml.rels"] =
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rIdPicture" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/></Relationships>)";
       },
       [](const Laid& laid) {
         QImage page = FirstPage(laid);
         EXPECT_TRUE(RedAt(page, 2, 480 + 2));  // 5 inches down the sheet, at its left edge
         EXPECT_TRUE(RedAt(page, 190, 480 + 94));
         EXPECT_FALSE(RedAt(page, 2, 480 - 2));
       }},
      {"a floating drawing is aligned within the page or its margins: right on the sheet, at the foot of the text",
       "<w:p><w:r>" +
           Anchored(kPictureGraphic, "<wp:wrapNone/>", "page", Aligned("right"), "margin", Aligned("bottom")) +
           "</w:r><w:r><w:t>Текст</w:t></w:r></w:p><w:sectPr>" + Portrait() + "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         QImage page = FirstPage(laid);
         // The picture has to end at the foot of the text area, not of the sheet: the height of
         // the page less the bottom margin of 1,134 twips.
         const double foot = page.height() - laid.rendered.PagePixels(1134);
         EXPECT_TRUE(RedAt(page, page.width() - 2, foot - 2));
         EXPECT_TRUE(RedAt(page, page.width() - 190, foot - 94));
         EXPECT_FALSE(RedAt(page, page.width() - 2, foot + 2));
         // The picture is 192 pixels wide, so 190 from the right edge is still inside it and 194
         // is not.
         EXPECT_FALSE(RedAt(page, page.width() - 194, foot - 2));
       }},
      {"a floating drawing behind the text leaves it showing; one in front of the text hides it",
       "<w:p><w:r>" +
           Anchored(kPictureGraphic, "<wp:wrapNone/>", "column", Offset(0), "paragraph", Offset(0), true, 914400,
                    457200) +
           "</w:r><w:r><w:t>Под</w:t></w:r></w:p>" + Paragraph("") + Paragraph("") + Paragraph("") + "<w:p><w:r>" +
           Anchored(kPictureGraphic, "<wp:wrapNone/>", "column", Offset(0), "paragraph", Offset(0), false, 914400,
                    457200) +
           "</w:r><w:r><w:t>Над</w:t></w:r></w:p><w:sectPr>" + Portrait() + "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document, Qt::yellow); },
       [](const Laid& laid) {
         // The picture is yellow because its gray value of 215 does not count as ink, so whatever
         // is found is the letters. Behind the text the picture leaves them visible, and in front
         // it covers them. The empty paragraphs keep the first picture, 48 pixels high, away from
         // the second text.
         EXPECT_TRUE(InkedOnFirstPage(laid, "Под"));
         EXPECT_FALSE(InkedOnFirstPage(laid, "Над"));
       }},
      {"a floating drawing wrapped on its sides stands at its offset below its paragraph's top and at its alignment",
       "<w:p><w:r>" +
           Anchored(kPictureGraphic, R"(<wp:wrapSquare wrapText="bothSides"/>)", "margin", Aligned("center"),
                    "paragraph", Offset(914400)) +
           "</w:r><w:r><w:t>Абзац</w:t></w:r></w:p><w:sectPr>" + Portrait() + "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         QImage page = FirstPage(laid);
         // The text area runs from 75.6 pixels for another 642.5, so its middle is near 397. The
         // picture reaches 96 pixels to each side: 94 to the right is inside it and 100 to the
         // left is outside.
         const double middle = laid.rendered.PagePixels(1134) + laid.rendered.PagePixels(11906 - 2 * 1134) / 2;
         // The vertical offset of 914,400 EMUs is 96 pixels, counted from the top of the paragraph
         // that holds the drawing.
         const double top = laid.layout.pages[0].margin_top + laid.Rect("Абзац").top() + 96;
         EXPECT_TRUE(RedAt(page, middle, top + 2));
         EXPECT_TRUE(RedAt(page, middle + 94, top + 94));
         EXPECT_FALSE(RedAt(page, middle, top - 4));
         EXPECT_FALSE(RedAt(page, middle - 100, top + 48));
       }},
      {"a text box's own text is laid out at the box's width and drawn inside its frame",
       "<w:p><w:r>" +
           Drawing(
               R"(<wps:wsp xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:txbx><w:txbxContent>)" +
               Paragraph("Текст в рамке длиннее её ширины") + "</w:txbxContent></wps:txbx></wps:wsp>") +
           R"(</w:r></w:p><w:p><w:r><w:pict><v:shape xmlns:v="urn:schemas-microsoft-com:vml" style="width:144pt;height:72pt">)"
           R"(<v:textbox><w:txbxContent>)" +
           Paragraph("Старая рамка") + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p><w:sectPr>" +
           Portrait() + "</w:sectPr>",
       "",
       "",
       {},
       [](const Laid& laid) {
         // The box's text is no paragraph of the page's own text.
         EXPECT_FALSE(laid.rendered.text->toPlainText().contains("Текст в рамке"));
         DrawingObjects& objects = DrawingObjects::Of(*laid.rendered.text);
         // The boxes are numbered in the order of the document: 0 is the newer drawing and 1 the
         // older VML shape, whose 144 × 72 pt give the same size.
         QTextDocument* box = objects.TextBox(0);
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->toPlainText(), "Текст в рамке длиннее её ширины");
         EXPECT_NEAR(box->textWidth(), 192 - 2 * 9.6, 0.5);  // less 0.1 inch inside each side
         box->size();                                        // laid out
         // More than one line shows that the text was broken at the box's width; on the page it
         // would fit in one.
         EXPECT_GT(box->begin().layout()->lineCount(), 1);
         ASSERT_NE(objects.TextBox(1), nullptr);
         EXPECT_EQ(objects.TextBox(1)->toPlainText(), "Старая рамка");
         // Each box's text is drawn where its frame is.
         EXPECT_TRUE(InkedOnFirstPage(laid, QString(QChar::ObjectReplacementCharacter)));
         // An object in the text stands as the object replacement character. The first block that
         // has it holds the first box, and the block after it must hold the second.
         QTextBlock second = laid.Block(QString(QChar::ObjectReplacementCharacter)).next();
         EXPECT_TRUE(second.text().contains(QChar::ObjectReplacementCharacter));
       }},
      {"an equation's text is drawn in its line, a display of equations as a centred paragraph of its own",
       std::string(R"(<w:p><w:r><w:t xml:space="preserve">Пусть </w:t></w:r>)") +
           R"(<m:oMath xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><m:r><m:t>a+b</m:t></m:r></m:oMath>)"
           R"(<w:r><w:t xml:space="preserve"> дано</w:t></w:r></w:p>)"
           R"(<w:p><m:oMathPara xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><m:oMath>)"
           R"(<m:r><w:rPr><w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif"/></w:rPr><m:t>x</m:t></m:r>)"
           R"(<m:f><m:num><m:r><m:t>=2</m:t></m:r></m:num></m:f></m:oMath><m:oMath><m:r><m:t>y=3</m:t></m:r></m:oMath></m:oMathPara></w:p>)",
       "",
       "",
       {},
       [](const Laid& laid) {
         // The equation becomes plain text among the words, so both spaces around it come from the
         // runs beside it.
         EXPECT_EQ(laid.Block("Пусть").text(), "Пусть a+b дано");
         EXPECT_EQ(laid.FormatOf("a+b").fontFamilies().toStringList().value(0), "Cambria Math");
         QTextBlock display = laid.Block("=2");
         // The two equations share one block, separated by a line separator and not by a new
         // paragraph. The fraction has only a numerator, which follows the x directly.
         EXPECT_EQ(display.text(), QString("x=2") + QChar(QChar::LineSeparator) + "y=3");
         EXPECT_EQ(display.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
         // The run's own font replaces the default one for equations. FormatOf reads the first
         // character of the words given, the x, and not the sign after it.
         EXPECT_EQ(laid.FormatOf("x=").fontFamilies().toStringList().value(0), "Liberation Serif");
       }},
      {"a text frame placed from the page holds its paragraphs there, out of the text's flow",
       Paragraph("До") +
           R"(<w:p><w:pPr><w:framePr w:wrap="auto" w:vAnchor="page" w:hAnchor="page" w:x="2880" w:y="4320"/></w:pPr><w:r>)" +
           Drawing(kPictureGraphic) + "</w:r></w:p>" +
           Paragraph("Подпись",
                     R"(<w:framePr w:wrap="auto" w:vAnchor="page" w:hAnchor="page" w:x="2880" w:y="4320"/>)") +
           Paragraph("Другая рамка", R"(<w:framePr w:vAnchor="margin" w:hAnchor="margin" w:xAlign="right" w:y="0"/>)") +
           Paragraph("В тексте", R"(<w:framePr w:vAnchor="text" w:hAnchor="text"/>)") + Paragraph("После") +
           "<w:sectPr>" + Portrait() + "</w:sectPr>",
       "", "", [](FixtureDocument& document) { AddPicture(document); },
       [](const Laid& laid) {
         // Adjacent paragraphs with the same frame share it; a frame kept with the text stays in it.
         EXPECT_EQ(laid.rendered.placed_drawings.size(), 2u);
         for (QTextBlock block = laid.rendered.text->begin(); block.isValid(); block = block.next()) {
           EXPECT_FALSE(block.text().contains("Подпись") || block.text().contains("Другая"));
         }
         EXPECT_TRUE(Images(*laid.rendered.text).empty());
         EXPECT_LT(laid.Rect("В тексте").top(), laid.Rect("После").top());
         // The two placed frames leave no gap behind: "После" begins within 72 pixels of the top,
         // although a picture 96 pixels high was taken out ahead of it.
         EXPECT_LT(laid.Rect("После").top(), 3 * 24.0);
         // The picture stands 2 inches from the sheet's left edge and 3 from its top: 192 and 288 pixels.
         QImage page = FirstPage(laid);
         EXPECT_TRUE(RedAt(page, 192 + 2, 288 + 2));
         EXPECT_TRUE(RedAt(page, 192 + 190, 288 + 94));
         EXPECT_FALSE(RedAt(page, 192 - 2, 288 + 2));
       }},
  };
  // A fresh document is built for every rule, so nothing carries over from one to the next, and
  // the trace names the rule in a failure.
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.name);
    Laid laid(rule.body, rule.styles, rule.numbering, rule.add);
    rule.check(laid);
  }
}

}  // namespace
}  // namespace word::view

namespace word::view {
namespace {

// A font whose Windows ascent and descent are taller than its own line
// (URW's P052, which stands in for Palatino): single lines take the font's
// own height, 1.2 of its size, as Word and LibreOffice lay them out, not
// Qt's 1.6. Where the machine has no such font the rule has nothing to show.
TEST(LayoutRulesTest, SingleLinesTakeTheFontsOwnLineHeight) {
  QFont palatino("Palatino Linotype");
  // The raw font is the one really used after substitution, so its family tells whether this
  // machine has the font that the numbers below are meant for.
  if (QRawFont::fromFont(palatino).familyName() != "P052") GTEST_SKIP() << "no P052 for Palatino on this machine";
  std::string body;
  for (int i = 0; i < 5; ++i) {
    body += Paragraph("Строка " + std::to_string(i), "",
                      R"(<w:rFonts w:ascii="Palatino Linotype" w:hAnsi="Palatino Linotype"/><w:sz w:val="24"/>)");
  }
  Laid laid(body, "", "", {});
  // The distance is averaged over four steps, so the rounding of single lines hardly counts.
  double pitch = (laid.Rect("Строка 4").top() - laid.Rect("Строка 0").top()) / 4;
  // 24 half-points are 12 pt, so 1.2 of the size is 19.2 pixels; a factor of 1.6 would give 25.6.
  EXPECT_NEAR(pitch, 1.2 * 12 * 96 / 72, 0.5);
  // A font whose usual line height already fits gets a scale of 1, so its lines stay as they are.
  EXPECT_NEAR(LineHeightScale(QFont("Liberation Serif")), 1, 0.01);
}

}  // namespace
}  // namespace word::view

namespace word::view {
namespace {

// Every block's place and every table's row tops, as the layout has them now.
std::vector<double> Places(const QTextDocument& text) {
  // The list holds the tops of the blocks first and then the rows of the top-level tables. The
  // order depends only on the document, so two lists taken from one text can be compared entry by
  // entry.
  std::vector<double> places;
  QAbstractTextDocumentLayout* layout = text.documentLayout();
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    places.push_back(layout->blockBoundingRect(block).top());
  }
  for (QTextFrame* frame : text.rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      for (double top : TableRowTops(*table, *layout)) places.push_back(top);
    }
  }
  return places;
}

// Rows lengthened after the first layout are laid out again table by table,
// the text between only moved: the text stands where a whole new layout puts it.
TEST(LayoutRulesTest, RowsLengthenedTableByTableStandWhereAWholeLayoutPutsThem) {
  // Every table has three rows with cells aligned to the middle and the bottom. In a tall one the
  // second row asks for 1,440 twips in place of 200, so its text has to move again after the row
  // has grown.
  auto table = [](bool tall) {
    std::string rows;
    for (int r = 0; r < 3; ++r) {
      rows += "<w:tr><w:trPr><w:trHeight w:val=\"" + std::to_string(tall && r == 1 ? 1440 : 200) + "\"/></w:trPr>";
      for (const char* align : {"center", "bottom"}) {
        rows += std::string("<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/><w:vAlign w:val=\"") + align +
                "\"/></w:tcPr>" + Paragraph("Ячейка " + std::to_string(r)) + "</w:tc>";
      }
      rows += "</w:tr>";
    }
    return R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)" + rows + "</w:tbl>";
  };
  // A table of one column whose first row grows: only its first cell changes.
  std::string body =
      R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:trPr><w:trHeight w:val="1440"/></w:trPr>)"
      R"(<w:tc><w:tcPr><w:vAlign w:val="center"/></w:tcPr>)" +
      Paragraph("Одна") + "</w:tc></w:tr><w:tr><w:tc>" + Paragraph("Под ней") + "</w:tc></w:tr></w:tbl>";
  // Grown tables alternate with unchanged ones, so there are both tables to lay out again and
  // tables that only move down with the text around them.
  for (bool tall : {true, false, true, false}) body += Paragraph("Текст между таблицами") + table(tall);
  Laid laid(body + Paragraph("После") + "<w:sectPr>" + Portrait() + "</w:sectPr>", "", "", {});
  // These places have to be taken first: what follows throws the present layout away.
  std::vector<double> fitted = Places(*laid.rendered.text);
  // Marking the whole text as changed and then asking for the document's size makes Qt lay
  // everything out anew. That result is the standard the first places are held to.
  laid.rendered.text->markContentsDirty(0, laid.rendered.text->characterCount());
  (void)laid.rendered.text->documentLayout()->documentSize();
  std::vector<double> whole = Places(*laid.rendered.text);
  ASSERT_EQ(fitted.size(), whole.size());
  for (size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(fitted[i], whole[i], 0.5) << i;
  // The lengthened rows did grow: the one-column table's first row and the next table's second are an inch tall.
  for (auto [table, row] : {std::pair(0, 0), std::pair(1, 1)}) {
    // Past the end of the list `value` gives a null pointer, which the assertion below catches.
    auto* grown = qobject_cast<QTextTable*>(laid.rendered.text->rootFrame()->childFrames().value(table));
    ASSERT_NE(grown, nullptr);
    std::vector<double> tops = TableRowTops(*grown, *laid.rendered.text->documentLayout());
    EXPECT_NEAR(tops[static_cast<size_t>(row) + 1] - tops[static_cast<size_t>(row)], 96, 1) << table;
  }
}

}  // namespace
}  // namespace word::view
