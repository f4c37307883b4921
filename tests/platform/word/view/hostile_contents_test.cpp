// Documents made from the shipped template to bring the contents update (F9) down: each
// is shown in the window, F9 is pressed and the note is saved, in a child held to 2 seconds
// of processor time and 500 MB of memory from F9 on. Each either updates its contents or is
// refused with a Russian message and left as it was, and Save As then writes the note.
#include <gtest/gtest.h>
#include <QAction>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "fake_services.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"
#include "tests/support/bounded_child.h"

namespace word::view {
namespace {

#ifdef DOLMET_TEMPLATE_FILE

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string Headings(int count, const std::string& inside = {}) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Глава " + std::to_string(i) + "</w:t></w:r>" +
           inside + "</w:p>";
  }
  return out;
}

// A contents field's runs, as the template's own is written.
std::string FieldRuns(const std::string& code) {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " + code +
         " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>F9</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

const std::string kTemplateCode = "TOC \\o \"1-3\" \\h \\z \\u";

// The template's main part, edited: `body` goes before the final section's properties and
// `code` replaces the code of the template's own contents field.
struct Edit {
  std::string body;
  std::string code = kTemplateCode;
};

package::Package HostileTemplate(const Edit& edit) {
  package::Package package = package::Package::ReadFile(DOLMET_TEMPLATE_FILE);
  std::string xml = package.Get("word/document.xml");
  const size_t code = xml.find(kTemplateCode);
  if (code != std::string::npos) xml.replace(code, kTemplateCode.size(), edit.code);
  xml.insert(xml.rfind("<w:sectPr"), edit.body);
  package.Set("word/document.xml", xml);
  return package;
}

std::string TemplatesField() {
  return "<w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>" + FieldRuns(kTemplateCode) + "</w:p>";
}

std::string ManyStyles(int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += (i ? "," : "") + std::string("Стиль") + std::to_string(i) + ",1";
  return kTemplateCode + " \\t \"" + names + "\"";
}

enum class Outcome { kUpdated, kRefused };

struct Case {
  const char* name;
  std::function<Edit()> make;
  Outcome outcome;
};

// Presses F9 in a window on the document, then saves; "" when both went as the case says.
std::string PressF9AndSave(const Case& c, const std::filesystem::path& folder) {
  auto engine = std::make_shared<server::Engine>();
  auto document = server::Document::Create(engine, HostileTemplate(c.make()), u"Документ1", {});
  auto chooser = std::make_shared<testing::FakeChooser>();
  auto prompter = std::make_shared<testing::FakePrompter>();
  SetProgramName(u"Dolmet");
  DocumentWindow window(std::make_shared<ServerViewedDocument>(document),
                        WindowServices{chooser, prompter, std::make_shared<testing::FakeOpener>()});
  const std::string before = document->story().ToXml();

  dolmet::testing::Bound(dolmet::testing::Budget{});
  window.UpdateContentsAction()->trigger();
  const bool refused = !prompter->errors.empty();
  if (c.outcome == Outcome::kUpdated && refused) return "refused: " + rt::ToUtf8(prompter->errors[0]);
  if (c.outcome == Outcome::kRefused) {
    if (!refused) return "updated, not refused";
    const std::u16string& message = prompter->errors[0];
    if (!message.starts_with(u"Не удалось обновить оглавление.\n\n")) return "message: " + rt::ToUtf8(message);
    if (!message.ends_with(u"Документ остался таким, каким был до обновления.")) {
      return "message: " + rt::ToUtf8(message);
    }
    if (document->story().ToXml() != before) return "the document changed";
    if (!document->Saved()) return "the document counts as changed";
  }
  const std::filesystem::path saved = folder / "Записка.docx";
  chooser->answers.push_back(saved);
  window.SaveAsAction()->trigger();
  if (prompter->errors.size() != (refused ? 1u : 0u)) return "Save As: " + rt::ToUtf8(prompter->errors.back());
  package::Package written = package::Package::ReadFile(saved);
  if (!written.Has("word/document.xml")) return "no main part saved";
  return {};
}

TEST(HostileContentsTest, EachDocumentIsUpdatedOrRefusedWithinBoundsAndThenSaved) {
  const Case cases[] = {
      {"the template as shipped", [] { return Edit{}; }, Outcome::kUpdated},
      {"the template with 2,000 headings", [] { return Edit{Headings(2000)}; }, Outcome::kUpdated},
      // Just inside the limits: a field of 4,900 entries; a second one is past them.
      {"the template with 4,900 headings", [] { return Edit{Headings(4900)}; }, Outcome::kUpdated},
      {"the template with a second field and 4,900 headings", [] { return Edit{TemplatesField() + Headings(4900)}; },
       Outcome::kRefused},
      {"the template with 299 more copies of its field and 2,000 headings",
       [] { return Edit{Repeat(TemplatesField(), 299) + Headings(2000)}; }, Outcome::kRefused},
      {"the template with 100,000 headings", [] { return Edit{Headings(100000)}; }, Outcome::kRefused},
      {"one field over 50,000 headings", [] { return Edit{Headings(50000)}; }, Outcome::kRefused},
      {"2,000 fields over 2,000 headings",
       [] { return Edit{Repeat("<w:p>" + FieldRuns("TOC") + "</w:p>", 2000) + Headings(2000)}; }, Outcome::kRefused},
      {"2,000 headings each holding a contents field", [] { return Edit{Headings(2000, FieldRuns("TOC"))}; },
       Outcome::kRefused},
      {"1,000 simple contents fields",
       [] {
         return Edit{
             Repeat("<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"><w:r><w:t>F9</w:t></w:r>"
                    "</w:fldSimple></w:p>",
                    1000)};
       },
       Outcome::kRefused},
      {"a separator of a million characters",
       [] {
         return Edit{Headings(100), kTemplateCode + " \\p \"" + std::string(1'000'000, '-') + "\""};
       },
       Outcome::kUpdated},
      {"a \\t switch naming 10,000 styles",
       [] {
         return Edit{Headings(2000), ManyStyles(10000)};
       },
       Outcome::kUpdated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const dolmet::testing::ChildEnd end =
        dolmet::testing::RunInChild([&] { return PressF9AndSave(c, FromQString(folder.path())); });
    EXPECT_TRUE(end.Succeeded()) << end.Describe();
  }
}

#endif

}  // namespace
}  // namespace word::view
