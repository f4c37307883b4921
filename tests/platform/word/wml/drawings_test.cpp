// The one reader of a run's drawings: DrawingML inline and anchored frames, VML shapes,
// embedded objects and alternate content, read into sizes, places, wrapping, pictures
// and text boxes.
#include "platform/word/wml/drawings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace word::wml {
namespace {

// Starts with a space because it is pasted straight after "<w:r" to form the root's start tag. The
// pic and wps prefixes are not here; the snippets that use them declare them on their own
// elements.
const char* kDeclarations =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:w10="urn:schemas-microsoft-com:office:word")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")";

// The uri names what the graphic holds. With `inside` left empty the data element has no children,
// and the chart case relies on the kind being read from the uri alone.
std::string Graphic(const std::string& uri, const std::string& inside = "") {
  return R"(<a:graphic><a:graphicData uri=")" + uri + R"(">)" + inside + "</a:graphicData></a:graphic>";
}
// Embeds one relationship and links another, so a reader that confused the two attributes would
// put rId7 and rId8 in the wrong fields.
const std::string kPicture =
    Graphic("http://schemas.openxmlformats.org/drawingml/2006/picture",
            R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
            R"(<pic:blipFill><a:blip r:embed="rId7" r:link="rId8"/></pic:blipFill></pic:pic>)");
// The element name txbxContent matters to the main test, which searches each case's XML for it to
// decide whether a text box should have been read.
const std::string kTextBox =
    Graphic("http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
            R"(<wps:wsp xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
            R"(<wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx></wps:wsp>)");

// The line states a width and also noFill. The width alone must not count as an outline, so the
// case using this expects `outlined` to be false.
const std::string kTextBoxWithoutLine =
    Graphic("http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
            R"(<wps:wsp xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
            R"(<wps:spPr><a:ln w="9525"><a:noFill/></a:ln></wps:spPr>)"
            R"(<wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx></wps:wsp>)");

// An anchor of 1 × 0.5 inch around `inside` (its position and wrapping), holding `graphic`.
std::string Anchor(const std::string& attributes, const std::string& inside, const std::string& graphic = kPicture) {
  // `attributes` must be empty or start with a space, as it directly follows the tag name.
  // DrawingML lengths are in EMU, 914400 to the inch, and a twip is 1/1440 inch, so 635 EMU make
  // one twip: the extent becomes 1440 by 720. The effect extent becomes 20 left, 0 top, 40 right
  // and 1 bottom, which is why each anchored DrawingML case expects {20, 0, 40, 1}.
  return "<w:drawing><wp:anchor" + attributes + ">" + inside +
         R"(<wp:extent cx="914400" cy="457200"/><wp:effectExtent l="12700" t="0" r="25400" b="635"/>)" + graphic +
         "</wp:anchor></w:drawing>";
}
// `axis` is H or V and completes both the start and the end tag. `inside` holds an offset or an
// alignment, or nothing.
std::string Position(const std::string& axis, const std::string& from, const std::string& inside) {
  return "<wp:position" + axis + " relativeFrom=\"" + from + "\">" + inside + "</wp:position" + axis + ">";
}

// One row of the main test. `expected` leaves out two things that are checked separately: the text
// box, judged from the XML itself, and the fallback, for which only `has_fallback` is stated.
struct Case {
  const char* name;
  std::string xml;  // a run's child
  Drawing expected;
  bool has_fallback = false;
};

// Starts from a default Drawing, so a case names just the fields that matter to it. The others are
// still compared, against their defaults, which catches a reader that sets something the XML did
// not state.
Drawing Expect(std::function<void(Drawing&)> set) {
  Drawing drawing;
  set(drawing);
  return drawing;
}

// Each case is parsed as the only child of a run and read through ReadDrawingHolder, then compared
// field by field. Lengths are expected in twips whatever the source unit: EMU for DrawingML,
// CSS-like units for VML, twips already for an object's own size.
TEST(DrawingsTest, ReadsEachHolderIntoItsSizePlaceWrappingAndContent) {
  const Case cases[] = {
      {"an inline picture: its extent in twips, its embedded and linked picture, its distances",
       R"(<w:drawing><wp:inline distT="6350" distL="635"><wp:extent cx="1828800" cy="914400"/>)" + kPicture +
           "</wp:inline></w:drawing>",
       Expect([](Drawing& d) {
         d.width = 2880;
         d.height = 1440;
         // Edges are ordered left, top, right, bottom, unlike the attributes in the XML: distL 635
         // gives 1 on the left and distT 6350 gives 10 at the top.
         d.distance = {1, 10, 0, 0};
         d.kind = DrawingKind::kPicture;
         d.picture = "rId7";
         d.picture_link = "rId8";
       })},
      {"an anchor at offsets from the page, behind the text, without wrapping",
       Anchor(R"( behindDoc="1" distR="114300")", Position("H", "page", "<wp:posOffset>1270000</wp:posOffset>") +
                                                      Position("V", "page", "<wp:posOffset>-635000</wp:posOffset>") +
                                                      "<wp:wrapNone/>"),
       Expect([](Drawing& d) {
         d.anchored = true;
         d.width = 1440;
         d.height = 720;
         d.effect = {20, 0, 40, 1};
         // distR is 114300 EMU, and 114300 / 635 = 180. The distances not stated stay 0.
         d.distance = {0, 0, 180, 0};
         d.horizontal = {RelativeFrom::kPage, Align::kNone, 2000};
         // Offsets keep their sign: -635000 / 635 = -1000, a place above the top of the page.
         d.vertical = {RelativeFrom::kPage, Align::kNone, -1000};
         d.wrap = Wrap::kNone;
         d.behind_text = true;
         d.kind = DrawingKind::kPicture;
         d.picture = "rId7";
         d.picture_link = "rId8";
       })},
      {"an anchor aligned in the margin and at an offset from its paragraph, wrapped square on its largest side",
       Anchor(R"( behindDoc="0")", Position("H", "margin", "<wp:align>right</wp:align>") +
                                       Position("V", "paragraph", "<wp:posOffset>635</wp:posOffset>") +
                                       R"(<wp:wrapSquare wrapText="largest"/>)"),
       Expect([](Drawing& d) {
         d.anchored = true;
         d.width = 1440;
         d.height = 720;
         d.effect = {20, 0, 40, 1};
         // An aligned position carries no offset, so it stays 0, while the vertical position below
         // has an offset and no alignment.
         d.horizontal = {RelativeFrom::kMargin, Align::kRight, 0};
         d.vertical = {RelativeFrom::kParagraph, Align::kNone, 1};
         d.wrap = Wrap::kSquare;
         d.sides = WrapSides::kLargest;
         d.kind = DrawingKind::kPicture;
         d.picture = "rId7";
         d.picture_link = "rId8";
       })},
      {"a simple position counts from the page's corner, whatever positionH and positionV say",
       Anchor(R"( simplePos="1")",
              R"(<wp:simplePos x="635000" y="1270000"/>)" + Position("H", "column", "<wp:posOffset>0</wp:posOffset>") +
                  "<wp:wrapTopAndBottom/>",
              Graphic("http://schemas.openxmlformats.org/drawingml/2006/chart")),
       Expect([](Drawing& d) {
         d.anchored = true;
         d.width = 1440;
         d.height = 720;
         d.effect = {20, 0, 40, 1};
         // 635000 / 635 = 1000 and 1270000 / 635 = 2000. The positionH in the XML says column and
         // 0, so either value showing up here would mean that simplePos was ignored.
         d.horizontal = {RelativeFrom::kPage, Align::kNone, 1000};
         d.vertical = {RelativeFrom::kPage, Align::kNone, 2000};
         d.wrap = Wrap::kTopAndBottom;
         d.kind = DrawingKind::kChart;
       })},
      {"a text box shape's content, at column and line, wrapped tight; an unknown relativeFrom keeps the default",
       Anchor("",
              Position("H", "character", "<wp:align>center</wp:align>") + Position("V", "sideways", "") +
                  "<wp:wrapTight/>",
              kTextBox),
       Expect([](Drawing& d) {
         d.anchored = true;
         d.width = 1440;
         d.height = 720;
         d.effect = {20, 0, 40, 1};
         // Only the horizontal position is set. The vertical one names the unknown "sideways" and
         // has no content, so it is compared with the default.
         d.horizontal = {RelativeFrom::kCharacter, Align::kCenter, 0};
         d.wrap = Wrap::kTight;
         d.kind = DrawingKind::kShape;
       })},
      {"hostile numbers: huge, negative beyond range and not numbers are clamped or zero",
       R"(<w:drawing><wp:inline distT="x"><wp:extent cx="1e300" cy="-99999999999999999999"/>)" +
           Graphic("urn:unknown") + "</wp:inline></w:drawing>",
       Expect([](Drawing& d) {
         // The value is clamped to the int range while still in EMU and divided afterwards, which
         // gives 3381864 twips, and the same below zero for the height. The distance "x" is no
         // number and reads as 0, and the unknown uri leaves the kind at its default.
         d.width = 2147483647 / 635;
         d.height = -2147483647 / 635;
       })},
      {"a VML shape placed absolutely, behind the text, its text box inset, wrapped square on its left",
       R"(<w:pict><v:shapetype id="t202" style="width:1in"/><v:shape style="position:absolute;margin-left:36pt;)"
       R"(margin-top:-0.5in;width:2in;height:1cm;z-index:-3;mso-position-horizontal-relative:page;)"
       R"(mso-position-vertical:bottom;mso-position-vertical-relative:margin" stroked="f">)"
       R"(<v:textbox inset="0,1pt,2mm"><w:txbxContent><w:p/></w:txbxContent></v:textbox>)"
       R"(<w10:wrap type="square" side="left"/></v:shape></w:pict>)",
       Expect([](Drawing& d) {
         d.anchored = true;
         d.vml = true;
         // 2in is 2880. The v:shapetype before the shape also has a width, 1in, and 1440 here
         // would mean that the template had been read instead of the shape.
         d.width = 2880;
         // 1cm is 566.9 twips; the fraction is dropped, not rounded.
         d.height = 566;
         d.horizontal = {RelativeFrom::kPage, Align::kNone, 720};
         // VML can state an alignment and a margin together, and both are kept: bottom from the
         // style, and -0.5in as -720.
         d.vertical = {RelativeFrom::kMargin, Align::kBottom, -720};
         d.wrap = Wrap::kSquare;
         d.sides = WrapSides::kLeft;
         // VML has no behindDoc attribute; the negative z-index says it.
         d.behind_text = true;
         d.kind = DrawingKind::kShape;
         // The inset lists left, top, right, bottom: 0, then 1pt = 20, then 2mm = 113.4 cut to
         // 113. The fourth is left out and takes its default of 72 twips, 0.05 inch.
         d.text_box_inset = {0, 20, 113, 72};
         d.outlined = false;
       })},
      {"a VML picture in line: its imagedata's relationship, its style's size",
       R"(<w:pict><v:shape style="width:72pt;height:36pt"><v:imagedata r:id="rId3"/></v:shape></w:pict>)",
       Expect([](Drawing& d) {
         // Without position:absolute the shape stands in line, so `anchored` keeps its default.
         d.vml = true;
         d.width = 1440;
         d.height = 720;
         d.kind = DrawingKind::kPicture;
         d.picture = "rId3";
       })},
      {"an absolute VML shape without w10:wrap lies in front of the text; group and inches",
       R"(<w:pict><v:group style="position:absolute;margin-left:0;margin-top:0;width:1in;height:1in;z-index:5"/></w:pict>)",
       Expect([](Drawing& d) {
         d.anchored = true;
         d.vml = true;
         d.width = 1440;
         d.height = 1440;
         // The style names no vertical reference, and an absolute shape then counts from its
         // paragraph. The bare 0 margins need no unit to be read as zero.
         d.vertical.from = RelativeFrom::kParagraph;
         d.wrap = Wrap::kNone;
         d.kind = DrawingKind::kGroup;
       })},
      {"an embedded object: its own size when its preview states none, the preview's picture",
       R"(<w:object w:dxaOrig="2000" w:dyaOrig="1000"><v:shape><v:imagedata o:relid="rId9"/></v:shape></w:object>)",
       Expect([](Drawing& d) {
         // w:dxaOrig and w:dyaOrig are already in twips, so they pass through unchanged. They are
         // used here because the preview shape has no style to give a size.
         d.vml = true;
         d.width = 2000;
         d.height = 1000;
         d.kind = DrawingKind::kPicture;
         // The relationship comes from o:relid, as this imagedata has no r:id.
         d.picture = "rId9";
       })},
      {"alternate content: the choice's drawing, and the fallback's beside it; a shape's outline of no fill",
       R"(<mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline><wp:extent cx="635" cy="1270"/>)" +
           kTextBoxWithoutLine +
           R"(</wp:inline></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape style="width:1pt;height:2pt">)"
           R"(<v:imagedata r:id="rId4"/></v:shape></w:pict></mc:Fallback></mc:AlternateContent>)",
       Expect([](Drawing& d) {
         // The size shows which branch was read: the choice gives 1 by 2 twips, whereas the
         // fallback's 1pt by 2pt would give 20 by 40.
         d.width = 1;
         d.height = 2;
         d.kind = DrawingKind::kShape;
         d.outlined = false;
       }),
       true},
      {"alternate content whose choice holds no drawing gives its fallback's",
       R"(<mc:AlternateContent><mc:Choice Requires="w14"><w:t>x</w:t></mc:Choice><mc:Fallback>)"
       R"(<w:pict><v:shape style="width:1pt;height:2pt"/></w:pict></mc:Fallback></mc:AlternateContent>)",
       Expect([](Drawing& d) {
         // The fallback takes the place of the drawing itself, so it is not reported a second time
         // and `has_fallback` stays false.
         d.vml = true;
         d.width = 20;
         d.height = 40;
         d.kind = DrawingKind::kShape;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    const std::string xml = std::string("<w:r") + kDeclarations + ">" + c.xml + "</w:r>";
    ASSERT_TRUE(document.load_string(xml.c_str()));
    const Names names = Names::Of(document);
    const pugi::xml_node holder = document.document_element().first_child();
    // The predicate has to agree with the reader: whatever is read as a drawing below must first
    // be recognised as a holder.
    ASSERT_TRUE(IsDrawingHolder(names, holder));
    std::optional<DrawingHolder> read = ReadDrawingHolder(names, holder);
    // Stops the case when nothing was read, because the lines below dereference the optional.
    ASSERT_TRUE(read);
    const Drawing& got = read->drawing;
    const Drawing& want = c.expected;
    EXPECT_EQ(got.anchored, want.anchored);
    EXPECT_EQ(got.vml, want.vml);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    // Turns the edges into a vector, which gtest can compare and print as a whole.
    auto edges = [](const Edges& e) { return std::vector<int>{e.left, e.top, e.right, e.bottom}; };
    EXPECT_EQ(edges(got.effect), edges(want.effect));
    EXPECT_EQ(edges(got.distance), edges(want.distance));
    EXPECT_EQ(edges(got.text_box_inset), edges(want.text_box_inset));
    for (auto [g, w] : {std::pair(got.horizontal, want.horizontal), std::pair(got.vertical, want.vertical)}) {
      EXPECT_EQ(g.from, w.from);
      EXPECT_EQ(g.align, w.align);
      EXPECT_EQ(g.offset, w.offset);
    }
    EXPECT_EQ(got.wrap, want.wrap);
    EXPECT_EQ(got.sides, want.sides);
    EXPECT_EQ(got.behind_text, want.behind_text);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.picture, want.picture);
    EXPECT_EQ(got.picture_link, want.picture_link);
    EXPECT_EQ(got.outlined, want.outlined);
    // The text box is not part of the expected drawing; one is due exactly when the case's XML
    // contains a txbxContent.
    EXPECT_EQ(static_cast<bool>(got.text_box), c.xml.find("txbxContent") != std::string::npos);
    EXPECT_EQ(read->fallback.has_value(), c.has_fallback);
    if (c.has_fallback) {
      // Just one case sets `has_fallback`, so the picture of its fallback can be written out here.
      EXPECT_EQ(read->fallback->picture, "rId4");
    }
  }
}

// The run holds a text element and an alternate content whose choice is empty. Both must read as
// nothing, but IsDrawingHolder is checked for the text only: for alternate content, a caller has
// to rely on the optional that ReadDrawingHolder returns.
TEST(DrawingsTest, OtherRunContentIsNoDrawing) {
  pugi::xml_document document;
  const std::string xml = std::string("<w:r") + kDeclarations +
                          "><w:t>x</w:t><mc:AlternateContent><mc:Choice/></mc:AlternateContent></w:r>";
  ASSERT_TRUE(document.load_string(xml.c_str()));
  const Names names = Names::Of(document);
  pugi::xml_node text = document.document_element().first_child();
  EXPECT_FALSE(IsDrawingHolder(names, text));
  EXPECT_FALSE(ReadDrawingHolder(names, text));
  EXPECT_FALSE(ReadDrawingHolder(names, text.next_sibling()));  // alternate content without a drawing
}

// Fractions are cut off, so 2cm (1133.9) gives 1133 and 10mm (566.9) gives 566. A pixel is 1/96
// inch, 15 twips, and a pica 12 points, 240 twips. Spaces around a value and a leading plus are
// accepted. A missing key, "auto" and an empty value give no result, while a huge length is
// clamped to 1 << 24. A key must match the whole property name, so "left" does not find
// margin-left.
TEST(DrawingsTest, VmlStyleLengthsInEachUnit) {
  struct {
    const char* style;
    const char* key;
    std::optional<int> twips;
  } const cases[] = {
      {"width:10pt", "width", 200},    {"width: 1in ;height:2cm", "height", 1133},
      {"width:10mm", "width", 566},    {"width:4px", "width", 60},
      {"width:+1pc", "width", 240},    {"width:-2.5pt", "width", -50},
      {"height:1pt", "width", {}},     {"width:auto", "width", {}},
      {"width:", "width", {}},         {"width:1e30in", "width", 1 << 24},
      {"margin-left:3pt", "left", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(VmlStyleTwips(c.style, c.key), c.twips);
  }
}

}  // namespace
}  // namespace word::wml
