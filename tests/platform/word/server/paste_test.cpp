// Copy and paste of whole stories and pieces: what the clipboard holds, and
// how the destination package takes in the parts the fragment needs.
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/plain_text.h"
#include "platform/word/server/internal/rich_copy.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;
using automation::ObjectPtr;

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "картинка";
const std::string kHeaderType = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
const std::string kFooterType = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
const std::string kStylesType = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const std::string kNumberingType = "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
const std::string kSettingsType = "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
const std::string kThemeType = "application/vnd.openxmlformats-officedocument.theme+xml";

std::string Part(const std::string& root_name, const std::string& content) {
  return Xml("<w:" + root_name + " xmlns:w=\"" + kW + "\" xmlns:r=\"" + kR + "\">" + content + "</w:" + root_name +
             ">");
}

std::string Numbering(const std::string& format_one, const std::string& format_two) {
  const auto abstract = [](int id, const std::string& format) {
    return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) +
           "\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
           "<w:numFmt w:val=\"" +
           format + "\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>";
  };
  return Part("numbering", abstract(0, format_one) + abstract(1, format_two) +
                               "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                               "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>");
}

// The template: styles with a chain, two lists (one through a style), a
// header holding a picture, a footer, a hyperlink, a picture in the body,
// settings and a theme, and its own page setup.
void WriteSource(const std::filesystem::path& path) {
  const std::string styles = Part(
      "styles",
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"PT Astra Serif\" w:hAnsi=\"PT Astra Serif\"/>"
      "<w:sz w:val=\"28\"/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:name w:val=\"База\"/><w:basedOn w:val=\"a\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Base\"/>"
      "<w:pPr><w:numPr><w:numId w:val=\"2\"/></w:numPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong\"/><w:rPr><w:b/></w:rPr></w:style>");
  const std::string body =
      Paragraph("ВВЕДЕНИЕ", "", "<w:pStyle w:val=\"Heading1\"/>") +
      Paragraph("Пункт", "", "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
      "<w:p><w:r><w:rPr><w:rStyle w:val=\"Strong\"/></w:rPr><w:t>Важно</w:t></w:r>"
      "<w:hyperlink r:id=\"rIdLink\"><w:r><w:t xml:space=\"preserve\"> ссылка</w:t></w:r></w:hyperlink></w:p>"
      "<w:p><w:r><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
      "<wp:extent cx=\"1\" cy=\"1\"/><wp:docPr id=\"1\" name=\"p\"/>"
      "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:blipFill>"
      "<a:blip r:embed=\"rIdPic\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>"
      "<w:p><w:r><w:t>Конец</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:footerReference w:type=\"default\" r:id=\"rIdF\"/>"
      "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"567\" w:bottom=\"1134\" w:left=\"1701\" "
      "w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/><w:titlePg/></w:sectPr>";
  package::Package source = MakePackage(
      body,
      {{"word/styles.xml", kStylesType, styles},
       {"word/numbering.xml", kNumberingType, Numbering("decimal", "upperRoman")},
       {"word/settings.xml", kSettingsType,
        Part("settings",
             "<w:zoom w:percent=\"100\"/><w:mirrorMargins/><w:defaultTabStop w:val=\"709\"/>"
             "<w:evenAndOddHeaders/><w:compat/><w:rsids><w:rsidRoot w:val=\"00AB\"/></w:rsids>")},
       {"word/fontTable.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml",
        Part("fonts", "<w:font w:name=\"PT Astra Serif\"><w:charset w:val=\"CC\"/></w:font>")},
       {"word/theme/theme1.xml", kThemeType,
        Xml("<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Тема\"/>")},
       {"word/header1.xml", kHeaderType,
        Part("hdr", "<w:p><w:r><w:t>Колонтитул</w:t></w:r><w:r><w:pict r:id=\"rIdLogo\"/></w:r></w:p>")},
       {"word/footer1.xml", kFooterType, Part("ftr", Paragraph("Подвал"))},
       {"word/footnotes.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
        Part("footnotes",
             "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p/></w:footnote>"
             "<w:footnote w:id=\"1\">" +
                 Paragraph("Сноска") + "</w:footnote>")},
       {"word/media/image1.png", "", kPng},
       {"word/media/image2.png", "", kPng + "2"}},
      {{"rIdStyles", "styles", "styles.xml"},
       {"rIdNum", "numbering", "numbering.xml"},
       {"rIdSettings", "settings", "settings.xml"},
       {"rIdTheme", "theme", "theme/theme1.xml"},
       {"rIdFonts", "fontTable", "fontTable.xml"},
       {"rIdH", "header", "header1.xml"},
       {"rIdF", "footer", "footer1.xml"},
       {"rIdNotes", "footnotes", "footnotes.xml"},
       {"rIdPic", "image", "media/image2.png"},
       {"rIdLink", "hyperlink", "https://example.org/", true},
       {"rIdCore", "customXml", "../customXml/item1.xml"}});
  source.SetContentTypeDefault("png", "image/png");
  source.SetRelationships("word/header1.xml", {{"rIdLogo", std::string(kRel) + "image", "media/image1.png"}});
  source.Set("customXml/item1.xml", Xml("<item/>"));
  source.WriteFile(path);
}

// Every relationship of every part names a part that exists, ids are unique
// per part, every part has a content type, and every r: attribute of an XML
// part names one of its relationships.
void ExpectConsistent(const package::Package& package) {
  for (const std::string& name : package.Names()) {
    if (name == "[Content_Types].xml" || name.find("_rels/") != std::string::npos) continue;
    EXPECT_FALSE(package.ContentType(name).empty()) << name;
    std::set<std::string> ids;
    for (const package::Relationship& r : package.Relationships(name)) {
      EXPECT_TRUE(ids.insert(r.id).second) << name << " repeats " << r.id;
      if (r.mode == package::TargetMode::kInternal) {
        EXPECT_TRUE(package.Has(package::ResolveTarget(name, r.target))) << name << " -> " << r.target;
      }
    }
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xml") continue;
    const pugi::xml_document xml = ParsePart(package, name);
    for (const pugi::xpath_node& a : xml.select_nodes("//@*")) {
      const std::string attribute = a.attribute().name();
      if (attribute.rfind("r:", 0) == 0) {
        EXPECT_TRUE(ids.count(a.attribute().value())) << name << " " << attribute;
      }
    }
  }
}

std::string TargetOf(const package::Package& package, const std::string& source, const std::string& id) {
  for (const package::Relationship& r : package.Relationships(source)) {
    if (r.id == id) return package::ResolveTarget(source, r.target);
  }
  return {};
}

class PasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clipboard::Install(std::make_shared<clipboard::MemoryClipboard>());
    WriteSource(dir_ / "template.docx");
  }
  void TearDown() override { clipboard::Install(nullptr); }

  // StartWord's calls: open, copy the whole story, close.
  void CopyTemplate(const std::string& file = "template.docx") {
    Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / file))});
    Call(Obj(word_, u"Selection"), u"WholeStory");
    Call(Obj(word_, u"Selection"), u"Copy");
    Call(Obj(word_, u"ActiveDocument"), u"Close");
  }
  Document& Active() { return *std::static_pointer_cast<Document>(Obj(word_, u"ActiveDocument")); }

  ObjectPtr word_ = Application::Create();
  TemporaryFolder dir_;
};

TEST_F(PasteTest, CopyPutsPlainTextWithCrLfAndTheEnginesOwnFlavour) {
  CopyTemplate();
  const clipboard::Clipboard& board = clipboard::Current();
  EXPECT_EQ(board.Text(), u"ВВЕДЕНИЕ\r\nПункт\r\nВажно ссылка\r\n\r\nКонец\r\n");
  EXPECT_EQ(board.FlavourNames(), std::vector<std::string>{std::string(kRichCopyFlavour)});
  const std::optional<RichCopy> copy = ReadRichCopy(*board.Data(kRichCopyFlavour));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->fragment.whole_story);
  // The copy carries what the fragment needs and not the source's custom XML.
  EXPECT_TRUE(copy->package.Has("word/header1.xml"));
  EXPECT_TRUE(copy->package.Has("word/media/image1.png"));
  EXPECT_FALSE(copy->package.Has("customXml/item1.xml"));
  ExpectConsistent(copy->package);
  // Something else under the flavour's name is no copy of ours.
  EXPECT_FALSE(ReadRichCopy("не пакет"));
}

// A copy is kept parsed and pasted by cloning: pasting it changes nothing in it (here a
// paste into a document with its own notes renumbers the copy's note reference first),
// and its bytes, as another process reads them, paste the same.
TEST_F(PasteTest, OneCopyPastesAlikeAnyNumberOfTimesAndAsItsBytesDo) {
  CopyTemplate();
  const auto paste_into_blank = [&] {
    Call(Obj(word_, u"Documents"), u"Add", {}, {{u"DocumentType", L(0)}});
    Call(Obj(word_, u"Selection"), u"PasteAndFormat", {L(0)});
    const package::Package result = Active().CurrentPackage();
    Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
    return result;
  };
  const package::Package first = paste_into_blank();

  MakePackage("<w:p><w:r><w:t>Своё</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>",
              {{"word/notes.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
                Part("footnotes", "<w:footnote w:id=\"1\">" + Paragraph("Своя сноска") + "</w:footnote>")}},
              {{"rIdNotes", "footnotes", "notes.xml"}})
      .WriteFile(dir_ / "own.docx");
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "own.docx"))});
  Call(Obj(word_, u"Selection"), u"Paste");
  EXPECT_NE(Active().CurrentPackage().Get("word/document.xml").find("w:footnoteReference w:id=\"2\""),
            std::string::npos);
  Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});

  const package::Package again = paste_into_blank();
  for (const char* part : {"word/document.xml", "word/footnotes.xml", "word/styles.xml"}) {
    EXPECT_EQ(again.Get(part), first.Get(part)) << part;
  }

  // Another process sees only the flavour's bytes.
  clipboard::Clipboard& board = clipboard::Current();
  const std::u16string text = *board.Text();
  const std::string bytes = *board.Data(kRichCopyFlavour);
  board.SetData(text, {{std::string(kRichCopyFlavour), bytes}});
  ASSERT_EQ(board.Held(kRichCopyFlavour), nullptr);
  const package::Package from_bytes = paste_into_blank();
  for (const char* part : {"word/document.xml", "word/footnotes.xml", "word/styles.xml"}) {
    EXPECT_EQ(from_bytes.Get(part), first.Get(part)) << part;
  }
}

// A whole-story copy of a template still as read is the template's own XML: taken over when
// the template closes, taken by a paste into a blank document, and made again from the entry
// as read whenever it is not at hand. However it reaches the paste, it pastes what a copy of
// the same template read from stored parts pastes (that copy is copied node by node), and its
// text is the same.
TEST_F(PasteTest, AWholeStoryCopyPastesTheSameHoweverItReachesThePaste) {
  package::Package stored = package::Package::ReadFile(dir_ / "template.docx");
  std::ofstream(dir_ / "stored.docx", std::ios::binary) << stored.WriteBytes(package::Package::Compression::kStore);
  MakePackage(Paragraph("Своё")).WriteFile(dir_ / "own.docx");
  clipboard::Clipboard& board = clipboard::Current();
  int parses = 0;  // of a main part, by the last paste
  const auto paste_into_blank = [&] {
    Call(Obj(word_, u"Documents"), u"Add", {}, {{u"DocumentType", L(0)}});
    {
      const package::XmlParseTally tally;
      Call(Obj(word_, u"Selection"), u"PasteAndFormat", {L(0)});
      parses = tally.Count("word/document.xml");
    }
    const package::Package result = Active().CurrentPackage();
    Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
    return result;
  };
  const auto open_and_copy = [&] {
    Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "template.docx"))});
    Call(Obj(word_, u"Selection"), u"WholeStory");
    Call(Obj(word_, u"Selection"), u"Copy");
  };
  CopyTemplate("stored.docx");
  const package::Package expected = paste_into_blank();
  const std::u16string expected_text = *board.Text();

  struct Case {
    const char* name;
    std::function<void()> before_paste;
    int parses;
  };
  const Case cases[] = {
      {"the template closed", [&] { CopyTemplate(); }, 0},
      {"pasted a second time",
       [&] {
         CopyTemplate();
         paste_into_blank();
       },
       1},
      {"the template still open", open_and_copy, 1},
      {"the template edited after the copy, then closed",
       [&] {
         open_and_copy();
         Call(Obj(word_, u"Selection"), u"HomeKey", {}, {{u"Unit", L(6)}});
         Call(Obj(word_, u"Selection"), u"TypeText", {S(u"правка ")});
         Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
       },
       1},
      {"its bytes asked for first",
       [&] {
         CopyTemplate();
         ASSERT_TRUE(board.Data(kRichCopyFlavour));
       },
       0},
      {"pasted into a document with text first",
       [&] {
         CopyTemplate();
         Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "own.docx"))});
         Call(Obj(word_, u"Selection"), u"Paste");
         Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before_paste();
    const package::Package pasted = paste_into_blank();
    EXPECT_EQ(parses, c.parses);
    EXPECT_EQ(pasted.Names(), expected.Names());
    for (const std::string& part : expected.Names()) EXPECT_EQ(pasted.Get(part), expected.Get(part)) << part;
    EXPECT_EQ(board.Text(), expected_text);
    // Whatever is still open goes before the next case.
    while (Obj(word_, u"Documents")->Get(u"Count").AsLong() > 0) {
      Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
    }
  }
}

// A whole story's text is made from the copy only when someone asks for it; it is the text
// the story read as, also when the copy had to drop the code of a field left open (which,
// open, hid the text after it).
TEST_F(PasteTest, TheTextOfAWholeStoryCopyIsTheStorysOwn) {
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"table and break",
       "<w:p><w:r><w:t>Один</w:t><w:br/><w:t>два</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r>"
       "<w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
       "<w:p><w:r><w:t>три</w:t></w:r></w:p>"},
      {"a field left open",
       "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>"
       "<w:instrText>REF x</w:instrText></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePackage(c.body).WriteFile(dir_ / "source.docx");
    Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "source.docx"))});
    const std::u16string expected = PlainTextOf(Active().story(), Active().story().WholeStory());
    Call(Obj(word_, u"Selection"), u"WholeStory");
    Call(Obj(word_, u"Selection"), u"Copy");
    Call(Obj(word_, u"ActiveDocument"), u"Close", {L(0)});
    EXPECT_EQ(clipboard::Current().Text(), expected);
  }
}

TEST_F(PasteTest, AWholeStoryPastedIntoABlankDocumentBringsTheTemplatesLook) {
  CopyTemplate();
  Call(Obj(word_, u"Documents"), u"Add", {}, {{u"DocumentType", L(0)}});
  Call(Obj(word_, u"Selection"), u"PasteAndFormat", {L(0)});
  // The insertion point sits after the pasted text, before the final mark.
  EXPECT_EQ(Obj(word_, u"Selection")->Get(u"Start").AsLong(), Active().story().End() - 1);
  Call(Obj(word_, u"Selection"), u"HomeKey", {}, {{u"Unit", L(6)}});
  EXPECT_FALSE(Active().Saved());
  EXPECT_EQ(Active().Name(), u"Документ1");

  const package::Package result = Active().CurrentPackage();
  ExpectConsistent(result);
  const std::string main = result.MainDocumentPartName();
  const pugi::xml_document document = ParsePart(result, main);
  // No paragraph of the blank document is left over.
  EXPECT_EQ(Texts(document), (std::vector<std::string>{"ВВЕДЕНИЕ", "Пункт", "Важно ссылка", "", "Конец"}));

  // Page setup, headers and footers come from the template's last section.
  const pugi::xml_node section = document.select_node("/w:document/w:body/w:sectPr").node();
  EXPECT_STREQ(section.child("w:pgMar").attribute("w:right").value(), "567");
  EXPECT_TRUE(section.child("w:titlePg"));
  EXPECT_EQ(document.select_nodes("//w:body/w:sectPr").size(), 1u);
  const std::string header = TargetOf(result, main, section.child("w:headerReference").attribute("r:id").value());
  const std::string footer = TargetOf(result, main, section.child("w:footerReference").attribute("r:id").value());
  EXPECT_EQ(result.ContentType(header), kHeaderType);
  EXPECT_EQ(result.ContentType(footer), kFooterType);
  EXPECT_EQ(Texts(ParsePart(result, header)).size(), 0u);  // a header's paragraphs are not body paragraphs
  EXPECT_NE(result.Get(header).find("Колонтитул"), std::string::npos);
  EXPECT_EQ(result.Get(TargetOf(result, header, "rIdLogo")), kPng);
  // The picture in the body and the hyperlink.
  const std::string picture = document.select_node("//a:blip").node().attribute("r:embed").value();
  EXPECT_EQ(result.Get(TargetOf(result, main, picture)), kPng + "2");
  const std::string link = document.select_node("//w:hyperlink").node().attribute("r:id").value();
  const auto relationships = result.Relationships(main);
  const auto hyperlink = std::find_if(relationships.begin(), relationships.end(),
                                      [&](const package::Relationship& r) { return r.id == link; });
  ASSERT_NE(hyperlink, relationships.end());
  EXPECT_EQ(hyperlink->target, "https://example.org/");
  EXPECT_EQ(hyperlink->mode, package::TargetMode::kExternal);

  // Styles, lists and theme are the template's own.
  const std::string styles = TargetOf(result, main, "rId1");
  EXPECT_NE(result.Get(styles).find("PT Astra Serif"), std::string::npos);
  EXPECT_NE(result.Get(styles).find("w:styleId=\"Heading1\""), std::string::npos);
  bool has_numbering = false;
  bool has_theme = false;
  for (const package::Relationship& r : relationships) {
    if (r.type == std::string(kRel) + "numbering") {
      has_numbering = true;
      EXPECT_NE(result.Get(package::ResolveTarget(main, r.target)).find("upperRoman"), std::string::npos);
    }
    if (r.type == std::string(kRel) + "theme") has_theme = true;
  }
  EXPECT_TRUE(has_numbering);
  EXPECT_TRUE(has_theme);
  EXPECT_NE(result.Get("word/fontTable.xml").find("PT Astra Serif"), std::string::npos);
  EXPECT_TRUE(document.select_node("//w:p[w:r/w:t='Пункт']/w:pPr/w:numPr/w:numId[@w:val='1']"));

  // Settings that shape the pages come along; the source's revision ids do not.
  const std::string& settings = result.Get("word/settings.xml");
  EXPECT_NE(settings.find("evenAndOddHeaders"), std::string::npos);
  EXPECT_NE(settings.find("mirrorMargins"), std::string::npos);
  EXPECT_NE(settings.find("w:defaultTabStop w:val=\"709\""), std::string::npos);
  EXPECT_EQ(settings.find("rsid"), std::string::npos);
  const pugi::xml_document settings_xml = ParsePart(result, "word/settings.xml");
  std::vector<std::string> order;
  for (pugi::xml_node child : settings_xml.document_element().children()) order.emplace_back(child.name());
  EXPECT_LT(std::find(order.begin(), order.end(), "w:mirrorMargins") - order.begin(),
            std::find(order.begin(), order.end(), "w:defaultTabStop") - order.begin());
  EXPECT_LT(std::find(order.begin(), order.end(), "w:evenAndOddHeaders") - order.begin(),
            std::find(order.begin(), order.end(), "w:compat") - order.begin());

  // The footnote the text refers to comes with it.
  bool has_footnotes = false;
  for (const package::Relationship& r : relationships) {
    if (r.type == std::string(kRel) + "footnotes") {
      has_footnotes = true;
      EXPECT_NE(result.Get(package::ResolveTarget(main, r.target)).find("Сноска"), std::string::npos);
    }
  }
  EXPECT_TRUE(has_footnotes);
  EXPECT_TRUE(document.select_node("//w:footnoteReference[@w:id='1']"));

  // The result is a package the package layer writes and reads back.
  const package::Package again = package::Package::ReadBytes(result.WriteBytes());
  EXPECT_EQ(again.Get(header), result.Get(header));
}

TEST_F(PasteTest, PastingIntoADocumentWithContentKeepsItsPartsAndRenumbersWhatIsNew) {
  CopyTemplate();
  // The destination has its own header1.xml, relationship ids that clash,
  // list 1 of its own and its own Heading1.
  package::Package own = MakePackage(
      std::string("<w:p><w:r><w:t>Своё</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>") +
          "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:pgMar w:right=\"850\"/></w:sectPr>",
      {{"word/header1.xml", kHeaderType, Part("hdr", Paragraph("Свой колонтитул"))},
       {"word/numbering.xml", kNumberingType, Numbering("bullet", "bullet")},
       {"word/notes.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
        Part("footnotes", "<w:footnote w:id=\"1\">" + Paragraph("Своя сноска") + "</w:footnote>")},
       {"word/styles.xml", kStylesType,
        Part("styles",
             "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
             "<w:pPr><w:jc w:val=\"right\"/></w:pPr></w:style>")}},
      {{"rIdH", "header", "header1.xml"},
       {"rIdNum", "numbering", "numbering.xml"},
       {"rIdNotes", "footnotes", "notes.xml"},
       {"rIdPic", "styles", "styles.xml"}});
  own.WriteFile(dir_ / "own.docx");
  const std::string& own_header = own.Get("word/header1.xml");
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "own.docx"))});
  Call(Obj(word_, u"Selection"), u"EndKey", {}, {{u"Unit", L(6)}});
  Call(Obj(word_, u"Selection"), u"Paste");

  const package::Package result = Active().CurrentPackage();
  ExpectConsistent(result);
  const pugi::xml_document document = ParsePart(result, "word/document.xml");
  const std::vector<std::string> texts = Texts(document);
  ASSERT_FALSE(texts.empty());
  // As in Word, the first pasted paragraph continues the one the insertion
  // point was in, and that paragraph's own mark ends the last one.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "СвоёВВЕДЕНИЕ");
  EXPECT_EQ(texts[texts.size() - 2], "Конец");
  EXPECT_EQ(texts.back(), "");
  EXPECT_EQ(result.Get("word/header1.xml"), own_header);

  // The template's header came in under a new name, reached by a new id.
  const pugi::xml_node section = document.select_node("/w:document/w:body/w:sectPr").node();
  const std::string header =
      TargetOf(result, "word/document.xml", section.child("w:headerReference").attribute("r:id").value());
  EXPECT_NE(header, "word/header1.xml");
  EXPECT_NE(result.Get(header).find("Колонтитул"), std::string::npos);
  EXPECT_EQ(result.Get(TargetOf(result, header, "rIdLogo")), kPng);

  // The pasted list uses a new list whose definition is the template's.
  const pugi::xml_document numbering = ParsePart(result, "word/numbering.xml");
  const std::string num_id =
      document.select_node("//w:p[w:r/w:t='Пункт']/w:pPr/w:numPr/w:numId").node().attribute("w:val").value();
  EXPECT_NE(num_id, "1");
  const std::string abstract_id =
      numbering.select_node(("/w:numbering/w:num[@w:numId='" + num_id + "']/w:abstractNumId").c_str())
          .node()
          .attribute("w:val")
          .value();
  EXPECT_TRUE(numbering.select_node(
      ("/w:numbering/w:abstractNum[@w:abstractNumId='" + abstract_id + "']//w:numFmt[@w:val='decimal']").c_str()));
  // Every w:abstractNum still comes before the first w:num.
  bool seen_num = false;
  for (pugi::xml_node child : numbering.document_element().children()) {
    if (std::string_view(child.name()) == "w:num") seen_num = true;
    if (std::string_view(child.name()) == "w:abstractNum") {
      EXPECT_FALSE(seen_num);
    }
  }

  // The pasted footnote follows the destination's own under the next id.
  const pugi::xml_document notes = ParsePart(result, "word/notes.xml");
  EXPECT_TRUE(notes.select_node("//w:footnote[@w:id='1'][.//w:t='Своя сноска']"));
  EXPECT_TRUE(notes.select_node("//w:footnote[@w:id='2'][.//w:t='Сноска']"));
  EXPECT_EQ(document.select_nodes("//w:footnoteReference[@w:id='1']").size(), 1u);
  EXPECT_TRUE(document.select_node("//w:p[.//w:t='Конец']//w:footnoteReference[@w:id='2']"));

  // The destination's Heading1 wins; the styles it lacked came along with their chain,
  // and the list a copied style refers to is renumbered too.
  const pugi::xml_document styles = ParsePart(result, "word/styles.xml");
  EXPECT_EQ(styles.select_nodes("//w:style[@w:styleId='Heading1']").size(), 1u);
  EXPECT_TRUE(styles.select_node("//w:style[@w:styleId='Heading1']//w:jc[@w:val='right']"));
  EXPECT_TRUE(styles.select_node("//w:style[@w:styleId='Strong']"));
  EXPECT_TRUE(styles.select_node("//w:style[@w:styleId='Base']"));
  // Fonts it lacked are listed too.
  bool font_listed = false;
  for (const package::Relationship& r : result.Relationships("word/document.xml")) {
    if (r.type == std::string(kRel) + "fontTable") {
      font_listed =
          result.Get(package::ResolveTarget("word/document.xml", r.target)).find("PT Astra Serif") != std::string::npos;
    }
  }
  EXPECT_TRUE(font_listed);
}

// Found by hostile templates: references to parts a template lacks must not
// reach the working document, or the saved .docx is one nobody opens.
TEST_F(PasteTest, ReferencesToMissingPartsAreLeftOut) {
  MakePackage(
      "<w:p><w:r><w:drawing><a:blip xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "r:embed=\"rIdGone\"/></w:drawing></w:r><w:r><w:t>текст</w:t></w:r></w:p>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdNone\"/>"
      "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/><w:pgMar w:left=\"1701\"/></w:sectPr>",
      {}, {{"rIdF", "footer", "footer9.xml"}, {"rIdGone", "image", "media/gone.png"}})
      .WriteFile(dir_ / "holes.docx");
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "holes.docx"))});
  Call(Obj(word_, u"Selection"), u"WholeStory");
  Call(Obj(word_, u"Selection"), u"Copy");
  Call(Obj(word_, u"ActiveDocument"), u"Close");
  Call(Obj(word_, u"Documents"), u"Add");
  Call(Obj(word_, u"Selection"), u"PasteAndFormat", {L(0)});

  const package::Package result = Active().CurrentPackage();
  ExpectConsistent(result);
  const pugi::xml_document document = ParsePart(result, "word/document.xml");
  EXPECT_EQ(Texts(document), std::vector<std::string>{"текст"});
  EXPECT_FALSE(document.select_node("//w:headerReference"));
  EXPECT_FALSE(document.select_node("//w:footerReference"));
  EXPECT_TRUE(document.select_node("//w:sectPr/w:pgMar[@w:left='1701']"));
  EXPECT_FALSE(document.select_node("//@r:embed"));
}

// Many pictures travel as one batch: each keeps its own part and relationship, typed by
// the one Default the source gives them rather than an Override each.
TEST_F(PasteTest, ManyPicturesEachKeepTheirPartAndTheirType) {
  std::string body;
  std::vector<ExtraPart> parts;
  std::vector<MainRelationship> relationships;
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i);
    body +=
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "r:embed=\"rIdP" +
        n + "\"/></w:drawing></w:r></w:p>";
    parts.push_back({"word/media/p" + n + ".png", "", "PNG" + n});
    relationships.push_back({"rIdP" + n, "image", "media/p" + n + ".png"});
  }
  relationships.push_back({"rIdLink", "hyperlink", "https://example.org/", true});
  body += "<w:p><w:hyperlink r:id=\"rIdLink\"><w:r><w:t>ссылка</w:t></w:r></w:hyperlink></w:p>";
  package::Package source = MakePackage(body, parts, relationships);
  source.SetContentTypeDefault("png", "image/png");
  source.WriteFile(dir_ / "pictures.docx");
  CopyTemplate("pictures.docx");
  Call(Obj(word_, u"Documents"), u"Add");
  Call(Obj(word_, u"Selection"), u"PasteAndFormat", {L(0)});

  const package::Package result = Active().CurrentPackage();
  ExpectConsistent(result);
  const pugi::xml_document document = ParsePart(result, "word/document.xml");
  std::set<std::string> pictures;
  for (const pugi::xpath_node& blip : document.select_nodes("//a:blip/@r:embed")) {
    const std::string part = TargetOf(result, "word/document.xml", blip.attribute().value());
    EXPECT_EQ(result.ContentType(part), "image/png") << part;
    pictures.insert(result.Get(part));
  }
  EXPECT_EQ(pictures.size(), 60u) << "every picture its own bytes";
  EXPECT_EQ(result.DefaultContentType("word/media/x.png"), "image/png");
  EXPECT_EQ(result.Get("[Content_Types].xml").find("/word/media/"), std::string::npos) << "no Override per picture";
  EXPECT_TRUE(document.select_node("//w:hyperlink[@r:id]"));
}

TEST_F(PasteTest, AFailureBelowThePasteReachesTheClientAsARunTimeError) {
  CopyTemplate();
  Call(Obj(word_, u"Documents"), u"Add");
  Obj(word_, u"Selection")->Let(u"Text", S(u"своё"));
  Active().package().Set("word/styles.xml", "<w:styles");  // broken behind the engine's back
  EXPECT_EQ(ErrorNumber([&] { Call(Obj(word_, u"Selection"), u"Paste"); }), 4198);
}

TEST_F(PasteTest, PlainTextOfATableHasTabsBetweenCellsAndALineEndAfterEachRow) {
  const std::string cell_a = "<w:tc>" + Paragraph("а") + "</w:tc>";
  const std::string cell_b = "<w:tc>" + Paragraph("б") + "</w:tc>";
  MakePackage("<w:tbl><w:tr>" + cell_a + cell_b + "</w:tr><w:tr>" + cell_b + cell_a + "</w:tr></w:tbl>" +
              "<w:p><w:r><w:t>после</w:t><w:br/><w:t>строка</w:t></w:r></w:p>")
      .WriteFile(dir_ / "table.docx");
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "table.docx"))});
  Call(Obj(word_, u"Selection"), u"WholeStory");
  Call(Obj(word_, u"Selection"), u"Copy");
  EXPECT_EQ(clipboard::Current().Text(), u"а\tб\r\nб\tа\r\nпосле\nстрока\r\n");
}

TEST_F(PasteTest, APieceOfAParagraphPastesIntoTheMiddleOfAnother) {
  Call(Obj(word_, u"Documents"), u"Add");
  Obj(word_, u"Selection")->Let(u"Text", S(u"красный зелёный"));
  Obj(word_, u"Selection")->Let(u"Start", L(8));
  Obj(word_, u"Selection")->Let(u"End", L(15));
  Call(Obj(word_, u"Selection"), u"Copy");
  EXPECT_EQ(clipboard::Current().Text(), u"зелёный");
  Call(Obj(word_, u"Selection"), u"HomeKey", {}, {{u"Unit", L(6)}});
  Call(Obj(word_, u"Selection"), u"Paste");
  EXPECT_EQ(Active().story().StreamText(), u"зелёныйкрасный зелёный\r");
  EXPECT_EQ(Obj(word_, u"Selection")->Get(u"Start").AsLong(), 7);
}

TEST_F(PasteTest, PasteAndFormatTakesTheDefaultAndPlainTextAndRefusesTheRest) {
  const ObjectPtr documents = Obj(word_, u"Documents");
  Call(documents, u"Add");
  const ObjectPtr selection = Obj(word_, u"Selection");
  EXPECT_EQ(ErrorNumber([&] { Call(selection, u"PasteAndFormat", {L(0)}); }), 4605);  // the clipboard is empty
  // Text from another program: lines become paragraphs.
  clipboard::Current().SetData(u"строка\r\nещё", {});
  Call(selection, u"PasteAndFormat", {L(0)});
  Call(selection, u"PasteAndFormat", {L(22)});
  EXPECT_EQ(Active().story().StreamText(), u"строка\rещёстрока\rещё\r");
  EXPECT_EQ(ErrorNumber([&] { Call(selection, u"PasteAndFormat", {L(5)}); }), 4605);
  EXPECT_EQ(ErrorNumber([&] { Call(selection, u"PasteAndFormat", {L(26)}); }), 4608);
  EXPECT_EQ(ErrorNumber([&] { Call(selection, u"PasteAndFormat"); }), 449);
  // A foreign flavour under our name falls back to the text.
  clipboard::Current().SetData(u"текст", {{std::string(kRichCopyFlavour), "мусор"}});
  Call(selection, u"WholeStory");
  Call(selection, u"Paste");
  EXPECT_EQ(Active().story().StreamText(), u"текст\r");
}

}  // namespace
}  // namespace word::server
