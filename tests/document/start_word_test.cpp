// StartWord against a recorded fake Word: the ten calls of building the
// working document, and how a failure at each stage ends start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "document/template_location.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/runtime/user_config_folder.h"
#include "platform/runtime/utf16.h"
#include "tests/document/word_calls.h"
#include "tests/support/environment.h"
#include "tests/support/no_department_template.h"
#include "tests/support/temporary_folder.h"

namespace {

class StartWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dolmet::testing::LookForNoDepartmentTemplate();
    forms::App.SetPath(u"/opt/dolmet");
    forms::App.SetTitle(u"Dolmet");
    automation::RegisterClass(u"Word.Application", [this] { return word.Recorded(); });
  }
  void TearDown() override {
    automation::UnregisterClass(u"Word.Application");
    modMain::objWord = nullptr;
    forms::ResetProgram();
  }
  forms::headless::HeadlessView view;
  dolmet::testing::FakeWord word;
};

TEST_F(StartWordTest, BuildsTheWorkingDocumentInTenCalls) {
  modMain::StartWord();
  EXPECT_EQ(word.log.Lines(), dolmet::testing::StartWordLines(u"/opt/dolmet"));
  EXPECT_TRUE(modMain::objWord);
  EXPECT_TRUE(view.MessageBoxes().empty());
}

// A department's template in the user's configuration is the one opened; the
// command line's comes before it.
TEST_F(StartWordTest, OpensTheFirstTemplateFound) {
  dolmet::testing::TemporaryFolder config("start-word");
  dolmet::testing::Environment environment;
  environment.Set("XDG_CONFIG_HOME", config.path().string());
  environment.Set("APPDATA", config.path().string());
  const std::filesystem::path own = rt::UserConfigFolder() / "templates" / "template1.doc";
  ASSERT_EQ(own.parent_path().parent_path().parent_path(), config.path());
  std::filesystem::create_directories(own.parent_path());
  std::ofstream(own) << "template";
  const auto opened = [&] {
    word.log.Clear();
    modMain::StartWord();
    // Windows writes the folder with backslashes and the part below it with slashes.
    for (std::string line : word.log.Lines()) {
      if (line.find("Open") == std::string::npos) continue;
      std::replace(line.begin(), line.end(), '\\', '/');
      return line;
    }
    return std::string();
  };
  EXPECT_NE(opened().find(own.generic_string()), std::string::npos);
  modMain::UseTemplateFromCommandLine(u"/srv/шаблон.docx");
  EXPECT_NE(opened().find("/srv/шаблон.docx"), std::string::npos);
  modMain::UseTemplateFromCommandLine(std::nullopt);
}

TEST_F(StartWordTest, AFailureAtAnyStepEndsTheProgramAfterOneMessage) {
  // Which object refuses which member; the message's first line names the stage.
  const struct {
    const char* member;
    std::function<automation::FakeObject&(dolmet::testing::FakeWord&)> object;
    std::u16string first_line;
  } cases[] = {
      {"DisplayAlerts", [](dolmet::testing::FakeWord& w) -> automation::FakeObject& { return *w.application; },
       u"Не удалось запустить Word, поэтому рабочий документ по шаблону"},
      {"Open", [](dolmet::testing::FakeWord& w) -> automation::FakeObject& { return *w.documents; },
       u"Не удалось открыть шаблон"},
      {"Copy", [](dolmet::testing::FakeWord& w) -> automation::FakeObject& { return *w.selection; },
       u"Не удалось создать рабочий документ по шаблону"},
      {"HomeKey", [](dolmet::testing::FakeWord& w) -> automation::FakeObject& { return *w.selection; },
       u"Не удалось создать рабочий документ по шаблону"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    forms::ResetProgram();
    view.ClearMessageBoxes();
    word.log.Clear();
    dolmet::testing::FakeWord fresh;
    automation::RegisterClass(u"Word.Application", [&fresh] { return fresh.Recorded(); });
    c.object(fresh).SetError(rt::FromUtf8(c.member), rt::RuntimeError(4605, u"refused"));
    EXPECT_THROW(modMain::StartWord(), forms::ProgramEndedSignal);
    EXPECT_TRUE(forms::ProgramEnded());
    EXPECT_EQ(forms::ExitStatus(), 1);
    ASSERT_EQ(view.MessageBoxes().size(), 1u);
    const std::u16string& prompt = view.MessageBoxes()[0].prompt;
    EXPECT_EQ(prompt.rfind(c.first_line, 0), 0u);
    EXPECT_NE(prompt.find(u"/opt/dolmet/templates/template1.doc"), std::u16string::npos);
    // The reason in Russian; Word's English description is for automation clients.
    EXPECT_NE(prompt.find(std::string_view(c.member) == "Open" ? u"Причина: файл не найден."
                                                               : u"Причина: Word сообщил об ошибке 4605."),
              std::u16string::npos)
        << rt::ToUtf8(prompt);
    EXPECT_EQ(prompt.find(u"refused"), std::u16string::npos);
    // Word was started, so it is told to quit; nothing is kept of it.
    const auto lines = fresh.log.Lines();
    EXPECT_EQ(lines.back(), "Call objWord.Quit()");
    EXPECT_EQ(modMain::objWord, nullptr);
  }
}

}  // namespace
