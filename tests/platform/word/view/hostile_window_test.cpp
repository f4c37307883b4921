// Documents shaped to make the window's work grow faster than the document: each is opened
// in the document window and its pages written to a PDF in a child process held to a
// memory limit and a deadline far below what the growth would take, so that a cost that
// grows with the square of the fields, tabs, pages or declarations fails the row.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest/QTest>

#include "bounded_child.h"
#include "fake_services.h"
#include "fixture_document.h"
#include "platform/word/package/package_error.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/save_path.h"
#include "tests/support/hostile_shapes.h"

namespace word::view {
namespace {

using testing::FixtureDocument;

// Opens each document in a DocumentWindow inside a bounded child, writes the PDF where the row
// wants one, and then lets the row's `shows` judge the window. Rows come in growing sizes or
// combine two large counts, so a cost that multiplies them runs out of time or memory. When a row
// names words for a PDF page, the parent reads them from the file after the child has ended. The
// rows share one file name in one folder, so that reading must come before the next row writes.
constexpr const char* kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

using dolmet::testing::ManyTabs;
using dolmet::testing::Numbered;
using dolmet::testing::PageBreaks;
using dolmet::testing::PageField;
using dolmet::testing::Repeat;
using dolmet::testing::Text;
using dolmet::testing::WithPageFields;

// Three places must agree on the header: the part, the relationship `rHeader` and the reference in
// the section properties. The section properties have to be the body's last element, so call this
// once `body` holds all its text, and build the main part from `body` only afterwards.
void AddHeader(FixtureDocument& document, const std::string& content, std::string& body) {
  document.parts["word/header1.xml"] = std::string("<w:hdr xmlns:w=\"") + kMain + "\">" + content + "</w:hdr>";
  std::string& rels = document.parts["word/_rels/document.xml.rels"];
  rels.insert(
      rels.find("</Relationships>"),
      R"(<Relationship Id="rHeader" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)");
  body += R"(<w:sectPr><w:headerReference w:type="default" r:id="rHeader"/></w:sectPr>)";
}

// A body under a root element that declares `root_declarations` more namespaces.
std::string WithRootDeclarations(const std::string& root_declarations, const std::string& body) {
  // `root_declarations` goes straight into the start tag, so it must begin with a space. It must
  // not declare `w` or `r` again, because a repeated attribute makes the XML invalid.
  return std::string("<w:document xmlns:w=\"") + kMain +
         "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"" + root_declarations +
         "><w:body>" + body + "</w:body></w:document>";
}

// `make` runs in the parent before the child starts, `shows` runs in the child, and the last two
// fields are used by the parent once the child is done.
struct Row {
  const char* name;
  std::function<void(FixtureDocument&)> make;
  // What the window must show: checked in the child once the PDF is written.
  std::function<bool(DocumentWindow&)> shows;
  // False leaves the PDF out, so that only the window's own work counts against the limits.
  bool pdf = true;
  // A page of the PDF (1 for the first) and words it must hold, read by poppler's pdftotext.
  int pdf_page = 0;
  // Null means that the PDF's text is not read. A row that sets words must set `pdf_page` too,
  // since pages count from 1 and the default is 0.
  const char* pdf_page_words = nullptr;
};

// The text of `page` of `pdf`, as pdftotext reads it.
QString PageText(const QString& pdf, int page) {
  // Without the tool the answer is an empty string, which looks like an empty page; the test
  // therefore looks for the tool itself before it relies on this.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) return {};
  QProcess process;
  // Equal first and last page numbers limit the output to one page, and the final "-" sends the
  // text to standard output.
  process.start(pdftotext, {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  // Reading returns only what has arrived so far, so the process has to end first.
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool LastWordsAre(DocumentWindow& window, const QString& words) {
  return window.TextDocument()->toPlainText().trimmed().endsWith(words);
}

// The expected words come from the package's own reason text, so a new wording of the message does
// not break the rows.
bool RefusesTheDeclarations(DocumentWindow& window) {
  const QString problem = QString::fromStdU16String(window.Rendered().problem);
  return problem.contains(QString::fromStdString(package::ReasonText(package::ErrorReason::kTooManyNamespaces)));
}

TEST(HostileWindowTest, EveryDocumentIsShownAndWrittenWithinBounds) {
  const Row rows[] = {
      {"10,000 PAGE fields in the body",
       [](FixtureDocument& d) { d.parts["word/document.xml"] = testing::DocumentXml(WithPageFields(2000, 10000)); },
       [](DocumentWindow& w) {
         // The last paragraph's five fields show the last page's number.
         const QString last = QString::number(w.Layout().pages.size());
         // 10,000 fields over 2,000 paragraphs are five in each. With 12 pages the text must end
         // in "Страница 1212121212", which also requires that the numbers were filled in after the
         // final page count was known.
         return LastWordsAre(w, "Страница " + last + last + last + last + last);
       }},
      {"100,000 PAGE fields in the body",
       [](FixtureDocument& d) { d.parts["word/document.xml"] = testing::DocumentXml(WithPageFields(20000, 100000)); },
       [](DocumentWindow& w) {
         // Ten times the paragraphs and fields of the row above: linear work grows tenfold,
         // quadratic work a hundredfold, and that would miss the deadline.
         const QString last = QString::number(w.Layout().pages.size());
         return LastWordsAre(w, "Страница " + last + last + last + last + last);
       }},
      {"1,000 tab stops and 10,000 tabs",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(ManyTabs(1000, 10000) + Text("конец"));
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"1,000 tab stops and 100,000 tabs",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(ManyTabs(1000, 100000) + Text("конец"));
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"400 paragraphs of 256 tabs at 1,000 right stops",
       [](FixtureDocument& d) {
         // About as many tabs as in the row above, 102,400, but spread over 400 paragraphs that
         // each bring 1,000 stops. At a right stop a tab's width also depends on the text that
         // follows it.
         d.parts["word/document.xml"] = testing::DocumentXml(Repeat(ManyTabs(1000, 256, "right"), 400) + Text("конец"));
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"3,000 paragraphs of 32 tabs at 64 dotted stops",
       [](FixtureDocument& d) {
         // 96,000 tabs in all, with few in each paragraph, so the load is in what is done once for
         // every paragraph.
         d.parts["word/document.xml"] = testing::DocumentXml(Repeat(ManyTabs(64, 32), 3000) + Text("конец"));
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"a 3,000-paragraph header over 667 pages",
       [](FixtureDocument& d) {
         // 666 breaks make 667 pages. Handling all 3,000 header paragraphs anew on every page
         // would come to about two million paragraphs.
         std::string body = PageBreaks(666) + Text("конец");
         AddHeader(d, Repeat(Text("Шапка"), 3000), body);
         d.parts["word/document.xml"] = testing::DocumentXml(body);
       },
       [](DocumentWindow& w) { return w.Layout().pages.size() == 667 && LastWordsAre(w, "конец"); }},
      {"10,000 PAGE fields in a 3,000-paragraph header over 667 pages",
       [](FixtureDocument& d) {
         std::string body = PageBreaks(666) + Text("конец");
         // 10,000 fields over 3,000 paragraphs leave three for each and 1,000 over, so the first
         // paragraphs hold four. The header's text differs from page to page, so one finished
         // picture of it cannot serve all 667.
         AddHeader(d, WithPageFields(3000, 10000), body);
         d.parts["word/document.xml"] = testing::DocumentXml(body);
       },
       [](DocumentWindow& w) { return w.Layout().pages.size() == 667; }, true,
       // The header's first paragraph, with its four fields, on the last page.
       667, "Страница 667667667667"},
      {"30,000 pages, the last one reached",
       [](FixtureDocument& d) {
         d.parts["word/document.xml"] = testing::DocumentXml(PageBreaks(29999) + Text("конец"));
       },
       [](DocumentWindow& w) {
         w.resize(800, 600);
         w.show();
         // The window has a size and is shown before the key arrives, so that there is a view to
         // scroll.
         QTest::keyClick(w.Page(), Qt::Key_End, Qt::ControlModifier);
         // Pages in view count from 0, so the last of 30,000 is 29,999.
         return w.Layout().pages.size() == 30000 && w.PageInView() == 29999;
       },
       false},
      {"margins of -2147483648, 1e300 and nan",
       [](FixtureDocument& d) {
         // Each attribute is out of range in its own way: negative, past the 32-bit integers, past
         // the doubles, or not a number. The text must still appear on some page.
         d.parts["word/document.xml"] = testing::DocumentXml(
             Text("конец") +
             R"(<w:sectPr><w:pgSz w:w="1e300" w:h="-2147483648"/><w:pgMar w:top="-2147483648" w:bottom="-1e300")"
             R"( w:left="nan" w:right="2147483648" w:header="-2147483648" w:footer="1e999"/></w:sectPr>)");
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"100,000 distinct prefixes declared inside",
       [](FixtureDocument& d) {
         // Every element declares a prefix for itself alone, as in `<p7:p xmlns:p7="..."/>`, so
         // the names pile up while hardly any are in scope together. All of them name the main
         // namespace, so each element is an empty paragraph.
         d.parts["word/document.xml"] =
             WithRootDeclarations("", Numbered(100000, [](int i) {
                                        const std::string p = "p" + std::to_string(i);
                                        return "<" + p + ":p xmlns:" + p + "=\"" + kMain + "\"/>";
                                      }) + Text("конец"));
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"200,000 distinct prefixes declared inside",
       [](FixtureDocument& d) {
         // Twice the count of the row above must be refused. Together the two rows fix the limit
         // between 100,000 and 200,000 declarations, and moving it outside that range fails one of
         // them.
         d.parts["word/document.xml"] =
             WithRootDeclarations("", Text("начало") + Numbered(200000, [](int i) {
                                        const std::string p = "p" + std::to_string(i);
                                        return "<" + p + ":p xmlns:" + p + "=\"" + kMain + "\"/>";
                                      }) + Text("конец"));
       },
       // Past what a part may declare: the engine never opens it, and the window says why.
       [](DocumentWindow& w) { return RefusesTheDeclarations(w); }},
      {"100,000 redundant prefixes on the root",
       [](FixtureDocument& d) {
         // All the prefixes stand for the main namespace, and the last paragraph is written with
         // the last of them. Its text is found only if names are compared by namespace and not by
         // the letters "w:".
         d.parts["word/document.xml"] = WithRootDeclarations(
             Numbered(100000, [](int i) { return " xmlns:w" + std::to_string(i) + "=\"" + kMain + "\""; }),
             Text("начало") + "<w99999:p><w99999:r><w99999:t>конец</w99999:t></w99999:r></w99999:p>");
       },
       [](DocumentWindow& w) { return LastWordsAre(w, "конец"); }},
      {"1,000,000 declarations on the root",
       [](FixtureDocument& d) {
         // No element uses these prefixes; their number alone is the reason for the refusal.
         d.parts["word/document.xml"] = WithRootDeclarations(
             Numbered(1000000, [](int i) { return " xmlns:o" + std::to_string(i) + "=\"urn:o\""; }), Text("конец"));
       },
       [](DocumentWindow& w) { return RefusesTheDeclarations(w); }},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The window shares ownership of the document, and the parent's pointer keeps it alive until
    // the row is over.
    auto document = std::make_shared<FixtureDocument>("");
    row.make(*document);
    // Less memory and half the time of the defaults used for single pages, although whole
    // documents are written here.
    EXPECT_TRUE(testing::RunsWithin({.address_space = 1'000'000'000, .seconds = 30}, [&] {
      DocumentWindow window(
          document, WindowServices{std::make_shared<testing::FakeChooser>(), std::make_shared<testing::FakePrompter>(),
                                   std::make_shared<testing::FakeOpener>()});
      if (row.pdf) {
        QString error;
        if (!window.WritePdf(FromQString(folder.path()) / "hostile.pdf", &error)) return false;
      }
      return row.shows(window);
    }));
    // On a machine without pdftotext the words go unchecked and the row does not fail.
    if (row.pdf_page_words && !QStandardPaths::findExecutable("pdftotext").isEmpty()) {
      EXPECT_TRUE(PageText(folder.filePath("hostile.pdf"), row.pdf_page).contains(row.pdf_page_words));
    }
  }
}

}  // namespace
}  // namespace word::view
