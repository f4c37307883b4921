// The program against the real Word engine and the shipped template: start-up
// builds a working document that holds every placeholder, and a whole run
// leaves every answer in it, exactly as given, and no placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/placeholders.h"
#include "content/step_content.h"
#include "document/word_instance.h"
#include "main_window/main_window.h"
#include "platform/clipboard/clipboard.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/file_paths.h"
#include "platform/word/server/register.h"
#include "tests/support/fold_capitals.h"
#include "tests/support/no_department_template.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using automation::Variant;

using dolmet::testing::FoldCapitals;

size_t Occurrences(const std::u16string& text, const std::u16string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// The working document's main text, read through the selection (which is put
// back to the start afterwards).
std::u16string DocumentText() {
  automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
  selection->Call(u"WholeStory", {}, {});
  std::u16string text = selection->Get(u"Text").AsString();
  selection->Call(u"HomeKey", {}, {{u"Unit", Variant::Long(6)}});
  return text;
}

std::string TemplatePath() { return std::string(DOLMET_TEST_PROGRAM_FOLDER) + "/templates/template1.doc"; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RealEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    template_bytes = Bytes(TemplatePath());
    template_time = std::filesystem::last_write_time(TemplatePath());
    word::server::RegisterWordApplication();
    dolmet::testing::LookForNoDepartmentTemplate();
    forms::App.SetPath(rt::FromUtf8(DOLMET_TEST_PROGRAM_FOLDER));
    ASSERT_EQ(h.Start(), 0) << (h.view.MessageBoxes().empty() ? "" : rt::ToUtf8(h.view.MessageBoxes()[0].prompt));
  }
  void TearDown() override {
    // Only read, whatever the run did.
    EXPECT_EQ(Bytes(TemplatePath()), template_bytes);
    EXPECT_EQ(std::filesystem::last_write_time(TemplatePath()), template_time);
  }
  std::string template_bytes;
  std::filesystem::file_time_type template_time;
  dolmet::testing::WizardHarness h;
};

TEST_F(RealEngine, StartUpBuildsAnUnsavedWorkingDocumentWithEveryPlaceholder) {
  automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
  EXPECT_EQ(selection->Get(u"Start").AsLong(), 0);
  EXPECT_EQ(selection->Get(u"End").AsLong(), 0);
  EXPECT_FALSE(modMain::objWord->Get(u"Visible").AsBoolean());
  automation::ObjectPtr document = modMain::objWord->Get(u"ActiveDocument").AsObject();
  EXPECT_EQ(document->Get(u"Path").AsString(), u"");  // never saved, no file of its own
  const std::u16string text = FoldCapitals(DocumentText());
  for (const auto& p : content::TitlePagePlaceholders())
    EXPECT_GE(Occurrences(text, FoldCapitals(p.Text)), 1u) << rt::ToUtf8(p.Text);
  for (rt::Integer s = 3; s <= 17; ++s) {
    const auto& p = content::ChoiceStepPlaceholder(s);
    EXPECT_EQ(Occurrences(text, FoldCapitals(p.Text)), 1u) << rt::ToUtf8(p.Text);
  }
}

// Start-up as the entry point runs it: its copy and paste go through a clipboard of the
// process's own. The working document gets the template's whole text all the same, and the
// desktop's clipboard keeps what the student had put on it.
TEST(RealEngineStartUp, TheStudentsClipboardKeepsWhatItHeld) {
  dolmet::testing::WizardHarness h;  // before the engine is registered: its fake Word stands aside
  word::server::RegisterWordApplication();
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(rt::FromUtf8(DOLMET_TEST_PROGRAM_FOLDER));
  auto desktop = std::make_shared<clipboard::MemoryClipboard>();
  desktop->SetData(u"конспект студента", {{"text/html", "<b>конспект</b>"}});
  {
    const clipboard::PrivateClipboard start_up(desktop);
    ASSERT_EQ(h.Start(), 0);
    EXPECT_NE(&clipboard::Current(), desktop.get());
  }
  EXPECT_EQ(&clipboard::Current(), desktop.get());
  EXPECT_EQ(desktop->Text(), u"конспект студента");
  EXPECT_EQ(desktop->Data("text/html"), "<b>конспект</b>");
  EXPECT_EQ(desktop->FlavourNames(), std::vector<std::string>{"text/html"});
  const std::u16string text = FoldCapitals(DocumentText());
  for (const auto& p : content::TitlePagePlaceholders())
    EXPECT_GE(Occurrences(text, FoldCapitals(p.Text)), 1u) << rt::ToUtf8(p.Text);
  for (rt::Integer s = 3; s <= 17; ++s)
    EXPECT_EQ(Occurrences(text, FoldCapitals(content::ChoiceStepPlaceholder(s).Text)), 1u) << s;
  clipboard::Install(nullptr);
}

// A folder name in Latin-1 (the byte 0xE9 is no UTF-8): kept as bytes from the program's folder
// to the template's path, it still leads to the template.
TEST(RealEngineStartUp, AProgramFolderWhoseNameIsNotUtf8FindsItsTemplate) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "dolmet-caf\xE9-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::create_directories(folder / "templates");
  fs::copy_file(TemplatePath(), folder / "templates" / "template1.doc");

  dolmet::testing::WizardHarness h;
  word::server::RegisterWordApplication();
  forms::App.SetPath(rt::FileNameOfPath(folder));
  EXPECT_EQ(h.Start(), 0) << (h.view.MessageBoxes().empty() ? "" : rt::ToUtf8(h.view.MessageBoxes()[0].prompt));
  EXPECT_GE(Occurrences(FoldCapitals(DocumentText()), FoldCapitals(content::ChoiceStepPlaceholder(3).Text)), 1u);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST(RealEngineStartUp, TheProgramFolderIsTheExecutablesOwn) {
  EXPECT_TRUE(std::filesystem::equivalent(word::server::ProgramFolder(nullptr), DOLMET_TEST_PROGRAM_FOLDER));
}

TEST_F(RealEngine, AWholeRunLeavesEveryAnswerAsGivenAndNoPlaceholder) {
  // Typed texts with Cyrillic, spaces, carets (Word's codes) and one over the
  // 255 characters Word's Replace With box takes.
  const std::u16string long_theme = u"Разработка " + std::u16string(280, u'ы') + u" ^p и ^^ конец";
  const std::u16string typed[10] = {u"Московский ^t университет",
                                    u"кафедра философии",
                                    long_theme,
                                    u"Д.Д. Бурмасов",
                                    u"Г.Г. Жевлаков",
                                    u"Т.Т. Корбусов",
                                    u"Л.Л. Фарутин",
                                    u"Е.А. Мозглин",
                                    u"Москва",
                                    u"2009"};
  h.AdvanceTo(2);
  for (int16_t i = 1; i <= 10; ++i) h.view.Type(h.Window().txtValue(i), typed[i - 1]);
  h.ClickNext();
  std::vector<std::u16string> chosen;
  for (rt::Integer s = 3; s <= 17; ++s) {
    ASSERT_EQ(modMain::intStep, s);
    if (s == 9) {  // one phrase step left unchosen
      h.ClickNext();
      continue;
    }
    const int16_t option = static_cast<int16_t>(s % modMain::frmMain->optIntroduction.UBound() + 1);
    h.view.Select(h.Window().optIntroduction(option));
    chosen.push_back(h.Window().optIntroduction(option).Caption());
    h.ClickNext();
  }
  ASSERT_EQ(modMain::intStep, 18);
  const std::u16string text = DocumentText();
  for (const auto& t : typed) EXPECT_NE(text.find(t), std::u16string::npos) << rt::ToUtf8(t);
  for (const auto& c : chosen) EXPECT_NE(text.find(c), std::u16string::npos) << rt::ToUtf8(c);
  // A placeholder is left only where an answer brought it back (the heading
  // "Экономическая часть" is its own placeholder in other letters).
  const std::u16string folded = FoldCapitals(text);
  std::u16string answers;
  for (const auto& t : typed) answers += FoldCapitals(t) + u"|";
  for (const auto& c : chosen) answers += FoldCapitals(c) + u"|";
  for (rt::Integer s = 3; s <= 17; ++s) {
    const std::u16string p = FoldCapitals(content::ChoiceStepPlaceholder(s).Text);
    EXPECT_EQ(Occurrences(folded, p), Occurrences(answers, p)) << s;
  }
  for (const auto& p : content::TitlePagePlaceholders()) {
    if (p.Text == u"Город" || p.Text == u"год") continue;  // also parts of ordinary words
    EXPECT_EQ(Occurrences(folded, FoldCapitals(p.Text)), Occurrences(answers, FoldCapitals(p.Text)))
        << rt::ToUtf8(p.Text);
  }
  EXPECT_TRUE(h.view.MessageBoxes().empty());

  EXPECT_FALSE(template_bytes.empty());
  h.ClickNext();  // the hand-over
  EXPECT_EQ(h.LoadedWindows(), 0);
  EXPECT_TRUE(modMain::objWord->Get(u"Visible").AsBoolean());
  automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
  EXPECT_EQ(selection->Get(u"Start").AsLong(), 0);
  EXPECT_EQ(selection->Get(u"End").AsLong(), 0);
  // Handed over unsaved: the program wrote no file.
  automation::ObjectPtr document = modMain::objWord->Get(u"ActiveDocument").AsObject();
  EXPECT_FALSE(document->Get(u"Saved").AsBoolean());
  EXPECT_EQ(document->Get(u"Path").AsString(), u"");
}

TEST_F(RealEngine, LeavingEarlyQuitsTheEngine) {
  h.AdvanceTo(3);
  h.view.AnswerMessageBox(forms::vbYes);
  h.view.RequestClose(h.Window());
  EXPECT_EQ(h.LoadedWindows(), 0);
  // The instance has ended: any further call is refused (462).
  try {
    modMain::objWord->Get(u"Visible");
    ADD_FAILURE() << "the engine still answers";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 462);
  }
}

}  // namespace
