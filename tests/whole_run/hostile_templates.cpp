#include "tests/whole_run/hostile_templates.h"

#include <functional>
#include <stdexcept>

#include "platform/word/package/package.h"
#include "platform/word/package/package_error.h"
#include "tests/support/hostile_shapes.h"

namespace whole_run {
namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kTemplateCode = "TOC \\o \"1-3\" \\h \\z \\u";

using dolmet::testing::ManyTabs;
using dolmet::testing::Numbered;
using dolmet::testing::PageBreaks;
using dolmet::testing::Repeat;
using dolmet::testing::Text;
using dolmet::testing::WithPageFields;

std::string Prefixed(int count) {
  return Numbered(count, [](int i) {
    const std::string p = "p" + std::to_string(i);
    return "<" + p + ":p xmlns:" + p + "=\"" + kMain + "\"/>";
  });
}

std::string Headings(int count, const std::string& inside = {}) {
  return Numbered(count, [&](int i) {
    return "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Глава " + std::to_string(i) + "</w:t></w:r>" +
           inside + "</w:p>";
  });
}

// A contents field's runs, as the template's own is written.
std::string FieldRuns(const std::string& code) {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " + code +
         " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>F9</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

std::string TemplatesField() {
  return "<w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>" + FieldRuns("TOC \\o &quot;1-3&quot; \\h \\z \\u") + "</w:p>";
}

std::string ManyStyles(int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += (i ? "," : "") + std::string("Стиль") + std::to_string(i) + ",1";
  return kTemplateCode + " \\t \"" + names + "\"";
}

struct Row {
  const char* name;
  std::function<TemplateEdit()> make;
  bool contents_refused = false;
  const char* left_out = nullptr;
  const char* start_up_refusal = nullptr;
};

// Past what one part may declare (package::Limits): the engine refuses the template.
const std::string kTooManyNamespaces = word::package::ReasonText(word::package::ErrorReason::kTooManyNamespaces);

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"the template as shipped", [] { return TemplateEdit{}; }},
      // The window's layout, PDF and print.
      {"10,000 PAGE fields in the body", [] { return TemplateEdit{WithPageFields(2000, 10000)}; }},
      {"100,000 PAGE fields in the body", [] { return TemplateEdit{WithPageFields(20000, 100000)}; }},
      {"1,000 tab stops and 10,000 tabs", [] { return TemplateEdit{ManyTabs(1000, 10000)}; }},
      {"1,000 tab stops and 100,000 tabs", [] { return TemplateEdit{ManyTabs(1000, 100000)}; }},
      {"400 paragraphs of 256 tabs at 1,000 right stops",
       [] { return TemplateEdit{Repeat(ManyTabs(1000, 256, "right"), 400)}; }},
      {"3,000 paragraphs of 32 tabs at 64 dotted stops", [] { return TemplateEdit{Repeat(ManyTabs(64, 32), 3000)}; }},
      {"a 3,000-paragraph header over 667 pages",
       [] { return TemplateEdit{.body = PageBreaks(666), .header = Repeat(Text("Шапка"), 3000)}; }},
      {"10,000 PAGE fields in a 3,000-paragraph header over 667 pages",
       [] { return TemplateEdit{.body = PageBreaks(666), .header = WithPageFields(3000, 10000)}; }},
      // Past the page (about 16,221 at 100 %) where a widget of the document's height would end;
      // 30,000 pages take some 1.9 s of processor time to print, too near the bound to hold on a
      // loaded machine, and the window's own test reaches their last page.
      {"20,000 pages", [] { return TemplateEdit{PageBreaks(19999)}; }},
      {"a section with margins of -2147483648, 1e300 and nan",
       [] {
         return TemplateEdit{
             R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="1e300" w:h="-2147483648"/><w:pgMar w:top="-2147483648")"
             R"( w:bottom="-1e300" w:left="nan" w:right="2147483648" w:header="-2147483648" w:footer="1e999"/>)"
             R"(</w:sectPr></w:pPr></w:p>)"};
       }},
      // Namespace declarations, read at start-up.
      {"100,000 distinct prefixes declared inside", [] { return TemplateEdit{Prefixed(100000)}; }},
      {"200,000 distinct prefixes declared inside", [] { return TemplateEdit{Prefixed(200000)}; }, false, nullptr,
       kTooManyNamespaces.c_str()},
      {"100,000 redundant prefixes on the root",
       [] {
         return TemplateEdit{.body = "<w99999:p><w99999:r><w99999:t>конец</w99999:t></w99999:r></w99999:p>",
                             .root_declarations = Numbered(
                                 100000, [](int i) { return " xmlns:w" + std::to_string(i) + "=\"" + kMain + "\""; })};
       }},
      {"1,000,000 declarations on the root",
       [] {
         return TemplateEdit{.root_declarations = Numbered(
                                 1000000, [](int i) { return " xmlns:o" + std::to_string(i) + "=\"urn:o\""; })};
       },
       false, nullptr, kTooManyNamespaces.c_str()},
      // The contents update (F9).
      {"2,000 headings", [] { return TemplateEdit{Headings(2000)}; }},
      {"4,900 headings", [] { return TemplateEdit{Headings(4900)}; }},
      {"a second contents field and 4,900 headings", [] { return TemplateEdit{TemplatesField() + Headings(4900)}; },
       true},
      {"299 more copies of the contents field and 2,000 headings",
       [] { return TemplateEdit{Repeat(TemplatesField(), 299) + Headings(2000)}; }, true},
      // Each heading opens a page: 100,000 pages, shown in the window, but past the most pages
      // one PDF export or printing draws, so both are refused with the reason.
      {"100,000 headings", [] { return TemplateEdit{Headings(100000)}; }, true},
      {"2,000 contents fields over 2,000 headings",
       [] { return TemplateEdit{Repeat("<w:p>" + FieldRuns("TOC") + "</w:p>", 2000) + Headings(2000)}; }, true},
      {"2,000 headings each holding a contents field", [] { return TemplateEdit{Headings(2000, FieldRuns("TOC"))}; },
       true},
      {"1,000 simple contents fields",
       [] {
         return TemplateEdit{
             Repeat("<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"><w:r><w:t>F9</w:t>"
                    "</w:r></w:fldSimple></w:p>",
                    1000)};
       },
       true},
      {"a separator of a million characters",
       [] {
         return TemplateEdit{.body = Headings(100),
                             .contents_code = kTemplateCode + " \\p \"" + std::string(1'000'000, '-') + "\""};
       }},
      {"a \\t switch naming 10,000 styles",
       [] { return TemplateEdit{.body = Headings(2000), .contents_code = ManyStyles(10000)}; }},
  };
  return rows;
}

// Puts `what` before the first `mark` in `text`.
void InsertBefore(std::string& text, const std::string& mark, const std::string& what) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) throw std::runtime_error("the template has no " + mark);
  text.insert(at, what);
}

}  // namespace

size_t HostileTemplateCount() { return Rows().size(); }

const char* HostileTemplateName(size_t index) { return Rows().at(index).name; }

const char* HostileTemplateLeftOut(size_t index) { return Rows().at(index).left_out; }

HostileTemplate MakeHostileTemplate(size_t index) {
  const Row& row = Rows().at(index);
  return {row.name, row.make(), row.contents_refused, row.start_up_refusal, row.left_out};
}

void WriteTemplateWith(const std::filesystem::path& file, const TemplateEdit& edit) {
  word::package::Package package = word::package::Package::ReadFile(DOLMET_TEMPLATE_FILE);
  std::string xml = package.Get("word/document.xml");
  if (!edit.contents_code.empty()) {
    const size_t at = xml.find(kTemplateCode);
    if (at == std::string::npos) throw std::runtime_error("the template has no contents field");
    std::string escaped;
    for (char c : edit.contents_code) escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
    xml.replace(at, kTemplateCode.size(), escaped);
  }
  xml.insert(xml.rfind("<w:sectPr"), edit.body);
  if (!edit.root_declarations.empty()) xml.insert(xml.rfind('>', xml.find("<w:body>")), edit.root_declarations);
  if (!edit.header.empty()) {
    xml.insert(xml.rfind("<w:footerReference"), R"(<w:headerReference w:type="default" r:id="rHostileHeader"/>)");
    package.Set("word/header1.xml", std::string("<w:hdr xmlns:w=\"") + kMain + "\">" + edit.header + "</w:hdr>");
    std::string rels = package.Get("word/_rels/document.xml.rels");
    InsertBefore(rels, "</Relationships>",
                 R"(<Relationship Id="rHostileHeader" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
                 R"(relationships/header" Target="header1.xml"/>)");
    package.Set("word/_rels/document.xml.rels", rels);
    std::string types = package.Get("[Content_Types].xml");
    InsertBefore(types, "</Types>",
                 R"(<Override PartName="/word/header1.xml" ContentType="application/)"
                 R"(vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)");
    package.Set("[Content_Types].xml", types);
  }
  package.Set("word/document.xml", xml);
  package.WriteFile(file);
}

}  // namespace whole_run
