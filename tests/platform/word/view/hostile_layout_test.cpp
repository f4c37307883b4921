// Documents built to bring the window down: each is converted, laid out as
// pages and its first page drawn, in a child process held to 1.5 GB of
// address space and 60 seconds, which must end normally with the words shown.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "bounded_child.h"
#include "fixture_document.h"
#include "platform/word/view/page_layout.h"
#include "platform/word/view/page_painter.h"
#include "platform/word/view/rendered_document.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string NestedTables(int depth) {
  return Repeat("<w:tbl><w:tr><w:tc>", depth) + "<w:p><w:r><w:t>глубоко</w:t></w:r></w:p>" +
         Repeat("</w:tc></w:tr></w:tbl><w:p/>", depth) + "<w:p><w:r><w:t>конец</w:t></w:r></w:p>";
}

// A 4000 × 4000 PNG (a few kilobytes: one colour) shown by `count` inline pictures.
void SharedPicture(FixtureDocument& document, int count) {
  QImage image(4000, 4000, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  document.parts["word/media/big.png"] = png.toStdString();
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(
      rels.find("</Relationships>"),
      R"(<Relationship Id="rPic" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/big.png"/>)");
  std::string picture =
      R"(<w:r><w:drawing><wp:inline><wp:extent cx="1800000" cy="1800000"/><a:graphic><a:graphicData><pic:pic><pic:blipFill>)"
      R"(<a:blip r:embed="rPic"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
  document.parts["word/document.xml"] =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
      R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
      R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
      R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
      R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)" +
      Repeat("<w:p>" + picture + "</w:p>", count) + "<w:p><w:r><w:t>конец</w:t></w:r></w:p></w:body></w:document>";
}

// A main part declaring the drawings' namespaces around `body`.
std::string DrawingsXml(const std::string& body) {
  return R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
         R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
         R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
         R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
         R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
         R"( xmlns:v="urn:schemas-microsoft-com:vml" xmlns:w10="urn:schemas-microsoft-com:office:word")"
         R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><w:body>)" +
         body + "<w:p><w:r><w:t>конец</w:t></w:r></w:p></w:body></w:document>";
}

// A text box holding `inside` as its content.
std::string TextBox(const std::string& inside) {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="457200"/><a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>)" +
         inside + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

TEST(HostileLayoutTest, EveryDocumentIsShownWithinBounds) {
  struct Case {
    const char* name;
    std::function<void(FixtureDocument&)> make;
    const char* last_words;  // shown at the end of the text
  } cases[] = {
      {"tables nested 20 deep",
       [](FixtureDocument& d) { d.parts["word/document.xml"] = testing::DocumentXml(NestedTables(20)); }, "конец"},
      {"tables nested 10,000 deep",
       [](FixtureDocument& d) { d.parts["word/document.xml"] = testing::DocumentXml(NestedTables(10000)); }, "конец"},
      {"one paragraph of 20 million characters",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] =
             testing::DocumentXml("<w:p><w:r><w:t>" + Repeat("абвгд ", 3'400'000) +
                                  "</w:t></w:r></w:p><w:p><w:r><w:t>конец</w:t></w:r></w:p>");
       },
       "конец"},
      {"one paragraph of a million runs",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml("<w:p>" + Repeat("<w:r><w:t>x</w:t></w:r>", 1'000'000) +
                                                             "</w:p><w:p><w:r><w:t>конец</w:t></w:r></w:p>");
       },
       "конец"},
      {"two million empty paragraphs",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] =
             testing::DocumentXml("<w:p><w:r><w:t>начало</w:t></w:r></w:p>" + Repeat("<w:p/>", 2'000'000));
       },
       "начало"},
      {"a cell spanning 2147483647 columns",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(
             R"(<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val="2147483647"/></w:tcPr><w:p><w:r><w:t>а</w:t></w:r></w:p></w:tc>)"
             R"(<w:tc><w:tcPr><w:gridSpan w:val="2147483647"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl><w:p><w:r><w:t>конец</w:t></w:r></w:p>)");
       },
       "конец"},
      {"a row starting after 2147483647 grid columns",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(
             R"(<w:tbl><w:tr><w:trPr><w:gridBefore w:val="2147483647"/></w:trPr><w:tc><w:tcPr><w:gridSpan w:val="2147483647"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)"
             R"(<w:p><w:r><w:t>конец</w:t></w:r></w:p>)");
       },
       "конец"},
      {"20 rows spanning a million columns",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(
             "<w:tbl><w:tblGrid>" + Repeat(R"(<w:gridCol w:w="10"/>)", 200'000) + "</w:tblGrid>" +
             Repeat(
                 R"(<w:tr><w:tc><w:tcPr><w:gridSpan w:val="1000000"/></w:tcPr><w:p><w:r><w:t>я</w:t></w:r></w:p></w:tc></w:tr>)",
                 20) +
             "</w:tbl><w:p><w:r><w:t>конец</w:t></w:r></w:p>");
       },
       "конец"},
      {"40 pictures sharing one 4000 × 4000 image", [](FixtureDocument& d) { SharedPicture(d, 40); }, "конец"},
      {"floating drawings at offsets, sizes and distances past any page",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = DrawingsXml(Repeat(
             R"(<w:p><w:r><w:drawing><wp:anchor behindDoc="1" distL="-2147483648" distB="1e999" simplePos="1"><wp:simplePos x="-9223372036854775808" y="1e300"/>)"
             R"(<wp:extent cx="1e300" cy="-5"/><wp:wrapNone/></wp:anchor></w:drawing></w:r><w:r><w:drawing><wp:anchor>)"
             R"(<wp:positionH relativeFrom="character"><wp:posOffset>99999999999999</wp:posOffset></wp:positionH>)"
             R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>-914400000000</wp:posOffset></wp:positionV>)"
             R"(<wp:extent cx="2147483647" cy="2147483647"/><wp:wrapSquare/></wp:anchor></w:drawing></w:r>)"
             R"(<w:r><w:pict><v:shape style="position:absolute;margin-left:1e30in;margin-top:-1e30pt;width:1e30in;height:99999in">)"
             R"(<v:textbox inset="-5pt,,1e300in"><w:txbxContent><w:p/></w:txbxContent></v:textbox><w10:wrap type="topAndBottom"/></v:shape></w:pict></w:r></w:p>)",
             200));
       },
       "конец"},
      {"30,000 text boxes, each holding another",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = DrawingsXml(Repeat(
             "<w:p>" + TextBox("<w:p>" + TextBox("<w:p><w:r><w:t>в</w:t></w:r></w:p>") + "</w:p>") + "</w:p>", 30000));
       },
       "конец"},
      {"an equation of a million runs nested 10,000 deep",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = DrawingsXml("<w:p><m:oMathPara>" + Repeat("<m:oMath><m:f><m:num>", 10000) +
                                                    Repeat("<m:r><m:t>x</m:t></m:r>", 1'000'000) +
                                                    Repeat("</m:num></m:f></m:oMath>", 10000) + "</m:oMathPara></w:p>");
       },
       "конец"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureDocument document("");
    c.make(document);
    EXPECT_TRUE(testing::RunsWithin({}, [&] {
      RenderedDocument rendered = RenderForPages(document, 96, 1440);
      PageLayout layout = LayOutPages(rendered, *rendered.text);
      PagePainter painter(document, rendered, layout);
      double scale = 96 / rendered.pixels_per_inch;
      QImage page((painter.PageSize(0) * scale).toSize(), QImage::Format_RGB32);
      QPainter on(&page);
      painter.Paint(on, 0, scale);
      return rendered.text->toPlainText().trimmed().endsWith(c.last_words) && !layout.pages.empty();
    }));
  }
}

}  // namespace
}  // namespace word::view
