// The checker on the shipped template and on small templates each wrong in one way.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "content/placeholders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/bounded_process.h"
#include "platform/word/package/package.h"
#include "tests/support/temporary_folder.h"
#include "tools/check_template/template_check.h"

namespace check_template {
namespace {

namespace fs = std::filesystem;
using Verdict = PlaceholderFinding::Verdict;

constexpr char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string P(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// Small letters, as the shipped template writes its placeholders (Latin and Cyrillic are enough here).
std::string Lower(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& c : lower) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я')) c = static_cast<char16_t>(c + 32);
    if (c == u'Ё') c = u'ё';
  }
  return rt::ToUtf8(lower);
}

// Every placeholder, in small letters, in a paragraph of its own, each passed through `edit` (which may drop it,
// double it or change it), and a footer holding `footer`.
std::string TemplateBytes(const std::function<std::string(const std::string&)>& edit, const std::string& footer = "") {
  std::string body;
  for (const content::Placeholder& p : content::TitlePagePlaceholders()) body += edit(Lower(p.Text));
  for (rt::Integer step = content::kFirstChoiceStep; step <= content::kLastChoiceStep; ++step) {
    body += edit(Lower(content::ChoiceStepPlaceholder(step).Text));
  }
  word::package::Package package;
  package.Set(
      "[Content_Types].xml",
      R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/></Types>)");
  package.Set(
      "_rels/.rels",
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
  package.Set(
      "word/_rels/document.xml.rels",
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/></Relationships>)");
  package.Set("word/document.xml",
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"") + kW +
                  "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
                  " xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body>" +
                  body +
                  "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId1\"/></w:sectPr></w:body></w:document>");
  package.Set("word/footer1.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:ftr xmlns:w=\"") + kW +
                                      "\">" + P(footer) + "</w:ftr>");
  return package.WriteBytes();
}

class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    word::package::Package::ReadBytes(bytes).WriteFile(folder_ / "template.docx");
  }
  fs::path path() const { return folder_ / "template.docx"; }

 private:
  dolmet::testing::TemporaryFolder folder_{"check"};
};

const PlaceholderFinding& FindingFor(const TemplateReport& report, const std::u16string& placeholder) {
  for (const PlaceholderFinding& f : report.findings) {
    if (f.placeholder == placeholder) return f;
  }
  throw std::logic_error("no finding for " + rt::ToUtf8(placeholder));
}

TEST(CheckTemplate, TheShippedTemplateHoldsEveryPlaceholderOnce) {
  const TemplateReport report = CheckTemplate(DOLMET_TEMPLATE_FILE);
  ASSERT_EQ(report.findings.size(), 25u);
  for (const PlaceholderFinding& f : report.findings) {
    EXPECT_EQ(f.verdict(), Verdict::kOnce) << rt::ToUtf8(f.placeholder);
    EXPECT_TRUE(f.inside_longer_words.empty()) << rt::ToUtf8(f.placeholder);
  }
  EXPECT_TRUE(report.AllFoundOnce());
  const std::string text = ReportText(report);
  EXPECT_NE(text.find("все 25 меток найдены ровно по одному разу"), std::string::npos) << text;
  EXPECT_NE(text.find("«Город» — найдена один раз, в абзаце «город год»"), std::string::npos) << text;
}

struct Case {
  const char* what;
  std::function<std::string(const std::string&)> edit;
  std::string footer;
  Verdict verdict_of_city;  // what becomes of "Город"
  size_t places;
  const char* in_text;  // words the Russian report must hold
  const char* in_json;
};

TEST(CheckTemplate, SaysWhatIsWrongWithEachKindOfBrokenTemplate) {
  const auto city = [](std::function<std::string()> instead) {
    return [instead = std::move(instead)](const std::string& p) { return p == "город" ? instead() : P(p); };
  };
  const Case cases[] = {
      {"all in place", [](const std::string& p) { return P(p); }, "", Verdict::kOnce, 1, "«Город» — найдена один раз",
       "\"status\": \"once\""},
      {"one missing", city([] { return std::string(); }), "", Verdict::kMissing, 0, "«Город» — НЕ НАЙДЕНА",
       "\"status\": \"missing\""},
      {"one duplicated", city([] { return P("в городе город") + P("снова город, и всё"); }), "", Verdict::kSeveral, 2,
       "найдена 2 раза, а должна встречаться один раз; ответ попадёт только в одно из мест:\n    1) в абзаце «в городе город»\n"
       "    2) в абзаце «снова город, и всё»",
       "\"status\": \"several\""},
      {"one only in a footer", city([] { return std::string(); }), "г. Город", Verdict::kOnlyElsewhere, 0,
       "есть только там, где программа не ищет:\n    нижний колонтитул (word/footer1.xml)",
       "\"only_elsewhere\": [\"нижний колонтитул (word/footer1.xml)\"]"},
      {"one in the text and also in a footer", [](const std::string& p) { return P(p); }, "г. Город", Verdict::kOnce, 1,
       "внимание: есть и там, где программа не ищет: нижний колонтитул (word/footer1.xml); там метка останется как есть",
       "\"only_elsewhere\": [\"нижний колонтитул (word/footer1.xml)\"]"},
      {"one only in a text box", city([] {
         return "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + P("г. город") +
                "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
       }),
       "", Verdict::kOnlyElsewhere, 0, "надпись (текстовое поле) в основном тексте", "\"status\": \"only_elsewhere\""},
      {"one in capitals", city([] { return P("ГОРОД"); }), "", Verdict::kOnce, 1,
       "внимание: написано как «ГОРОД»: ответ будет записан заглавными буквами", "\"case_changes\": [\"написано"},
      {"one with a capital first letter", city([] { return P("Город"); }), "", Verdict::kOnce, 1,
       "ответ начнётся с заглавной буквы", "\"text\": \"Город\""},
      {"one also inside a longer word", city([] { return P("город") + P("пригородный поезд"); }), "", Verdict::kOnce, 1,
       "входит в более длинное слово «пригородный» (абзац «пригородный поезд»)",
       "\"inside_longer_words\": [{\"position\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile file(TemplateBytes(c.edit, c.footer));
    const TemplateReport report = CheckTemplate(file.path());
    const PlaceholderFinding& found = FindingFor(report, u"Город");
    EXPECT_EQ(found.verdict(), c.verdict_of_city);
    EXPECT_EQ(found.places.size(), c.places);
    EXPECT_EQ(report.AllFoundOnce(), c.verdict_of_city == Verdict::kOnce);
    // The others are untouched by the change.
    EXPECT_EQ(FindingFor(report, u"год").verdict(), Verdict::kOnce);
    const std::string text = ReportText(report);
    EXPECT_NE(text.find(c.in_text), std::string::npos) << text;
    const std::string json = ReportJson(report);
    EXPECT_NE(json.find(c.in_json), std::string::npos) << json;
    EXPECT_NE(json.find(std::string("\"ok\": ") + (report.AllFoundOnce() ? "true" : "false")), std::string::npos);
  }
}

// As the program does, the checker converts a template in another format first.
TEST(CheckTemplate, ATemplateSavedAsOdtIsConvertedAndChecked) {
  const fs::path soffice = word::convert::FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  const TempFile folder(TemplateBytes([](const std::string& p) { return P(p); }));
  const fs::path work = folder.path().parent_path();
  word::convert::ProcessRun run;
  run.program = soffice;
  run.arguments = {"-env:UserInstallation=file://" + (work / "profile").string(),
                   "--headless",
                   "--convert-to",
                   "odt",
                   "--outdir",
                   work.string(),
                   folder.path().string()};
  run.working_folder = work;
  run.bound = std::chrono::seconds(120);
  word::convert::RunBounded(run);
  ASSERT_TRUE(fs::exists(work / "template.odt"));
  const TemplateReport report = CheckTemplate(work / "template.odt");
  EXPECT_TRUE(report.AllFoundOnce()) << ReportText(report);
}

// The argument's bytes reach the open call as they were, UTF-8 or not.
TEST(CheckTemplate, AFileWhoseNameIsNotUtf8IsOpened) {
  std::string pattern = (fs::temp_directory_path() / "dolmet-check-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "\xC8\xE9\xF1\xE0 template.docx";  // Latin-1 and Windows-1251 bytes
  fs::copy_file(DOLMET_TEMPLATE_FILE, file);
  EXPECT_TRUE(CheckTemplate(file).AllFoundOnce());
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
}

TEST(CheckTemplate, AFileTheEngineCannotOpenRaisesItsError) {
  EXPECT_THROW(CheckTemplate("/nonexistent/template.docx"), rt::RuntimeError);
}

}  // namespace
}  // namespace check_template
