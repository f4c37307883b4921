// The contents of the shipped template after a run of the wizard, as the engine sees it:
// the template copied into a new document and every placeholder replaced with the
// program's own calls, then the contents updated with the page numbers a layout gives.
// The saved file is read by LibreOffice, whose own update of the same field must give
// the same entries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/placeholders.h"
#include "content/step_content.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/server/toc_update.h"
#include "tests/platform/word/server/test_support.h"

extern char** environ;

namespace word::server {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using automation::ObjectPtr;

// The headings the student picks on steps 14 to 16 (the first option of each list).
std::u16string Answer(const content::Placeholder& placeholder, rt::Integer step) {
  if (placeholder.Form == content::ReplacementForm::kTyped) return u"значение";
  const std::u16string& phrase = content::StepContentOf(step).Phrases.front();
  return placeholder.Form == content::ReplacementForm::kHeading ? phrase : phrase + u"\r";
}

// The document a finished run hands over.
std::shared_ptr<Document> WholeRun(const ObjectPtr& word) {
  word->Let(u"DisplayAlerts", L(0));
  Call(Obj(word, u"Documents"), u"Open", {S(rt::FromUtf8(DOLMET_TEMPLATE_FILE))});
  Call(Obj(word, u"Selection"), u"WholeStory");
  Call(Obj(word, u"Selection"), u"Copy");
  Call(Obj(word, u"ActiveDocument"), u"Close");
  Call(Obj(word, u"Documents"), u"Add", {}, {{u"DocumentType", L(0)}});
  Call(Obj(word, u"Selection"), u"PasteAndFormat", {L(0)});
  Call(Obj(word, u"Selection"), u"HomeKey", {}, {{u"Unit", L(6)}});
  for (const content::Placeholder& row : content::TitlePagePlaceholders())
    ReplacePlaceholder(word, row.Text, Answer(row, 0));
  for (rt::Integer step = content::kFirstChoiceStep; step <= content::kLastChoiceStep; ++step) {
    const content::Placeholder& placeholder = content::ChoiceStepPlaceholder(step);
    ReplacePlaceholder(word, placeholder.Text, Answer(placeholder, step));
  }
  return std::dynamic_pointer_cast<Document>(Obj(word, u"ActiveDocument"));
}

// Runs a program with its arguments (no shell); its exit status, -1 when it could not start.
int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::vector<std::u16string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::u16string> lines;
  std::string line;
  std::istringstream stream(text);
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(rt::FromUtf8(line));
  }
  return lines;
}

// The contents as text: the lines after the contents heading up to the first empty one.
std::vector<std::u16string> ContentsLines(const std::vector<std::u16string>& lines) {
  std::vector<std::u16string> contents;
  auto line = std::find(lines.begin(), lines.end(), u"СОДЕРЖАНИЕ");
  if (line == lines.end()) return contents;
  for (++line; line != lines.end() && !line->empty(); ++line) contents.push_back(*line);
  return contents;
}

std::u16string BeforeTab(const std::u16string& line) { return line.substr(0, line.find(u'\t')); }

class TemplateContents : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = WholeRun(word_);
    ASSERT_TRUE(document_);
    before_ = document_->story().StreamText();
    // A layout's page numbers: one page for every 600 positions, printed from page 2.
    ASSERT_EQ(UpdateTablesOfContents(*document_,
                                     [this](long at) {
                                       asked_.push_back(at);
                                       return rt::FromUtf8(std::to_string(2 + at / 600));
                                     }),
              1);
  }

  // The paragraph of the run's document that starts at `at`, before the update.
  std::u16string ParagraphAt(long at) const {
    const size_t start = static_cast<size_t>(at);
    return before_.substr(start, before_.find(u'\r', start) - start);
  }

  // The entries as the engine's story reads them: "text\tpage", one a paragraph.
  std::vector<std::u16string> StoryEntries() const {
    const std::u16string& text = document_->story().StreamText();
    const size_t from = text.find(u"СОДЕРЖАНИЕ\r") + 11;
    std::vector<std::u16string> entries;
    for (size_t at = from; at < text.size() && text[at] != u'\r';) {
      const size_t end = text.find(u'\r', at);
      entries.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return entries;
  }

  ObjectPtr word_ = Application::Create();
  std::shared_ptr<Document> document_;
  std::u16string before_;
  std::vector<long> asked_;
  TemporaryFolder dir_;
};

TEST_F(TemplateContents, EntriesAreTheHeadingsInOrderWithThePagesTheLayoutGave) {
  const std::vector<std::u16string> entries = StoryEntries();
  ASSERT_EQ(entries.size(), asked_.size());
  ASSERT_GE(entries.size(), 5u);
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(rt::ToUtf8(entries[i]));
    if (i > 0) {
      EXPECT_LT(asked_[i - 1], asked_[i]);
    }
    // The heading's text, after its chapter number where it has one.
    const std::u16string heading = ParagraphAt(asked_[i]);
    const std::u16string text = BeforeTab(entries[i]);
    ASSERT_GE(text.size(), heading.size());
    EXPECT_EQ(text.substr(text.size() - heading.size()), heading);
    EXPECT_EQ(entries[i].substr(text.size() + 1), rt::FromUtf8(std::to_string(2 + asked_[i] / 600)));
  }
  EXPECT_EQ(entries.front().substr(0, 9), u"ВВЕДЕНИЕ\t");
  // The chosen chapter headings, numbered as the chapters are.
  const std::u16string chapters[] = {u"1 ", u"2 ", u"3 "};
  for (rt::Integer step = 14; step <= 16; ++step) {
    const std::u16string expected = chapters[step - 14] + content::StepContentOf(step).Phrases.front();
    EXPECT_NE(
        std::find_if(entries.begin(), entries.end(), [&](const std::u16string& e) { return BeforeTab(e) == expected; }),
        entries.end())
        << rt::ToUtf8(expected);
  }
  EXPECT_FALSE(document_->Saved());
}

TEST_F(TemplateContents, LibreOfficeShowsTheEntriesAndItsOwnUpdateGivesTheSameTexts) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  const fs::path saved = dir_ / "note.docx";
  document_->SaveAs(saved);
  const std::string profile = "file://" + (dir_ / "profile").string();
  ASSERT_EQ(RunProgram({"timeout", "180", "soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
                        "txt:Text (encoded):UTF8", "--outdir", (dir_ / "txt").string(), saved.string()}),
            0);
  const std::vector<std::u16string> shown = ContentsLines(Lines(dir_ / "txt" / "note.txt"));
  EXPECT_EQ(shown, StoryEntries());

  // LibreOffice's own update, through its UNO bridge, with a Python that has it.
  const std::string script =
      std::string(DOLMET_SOURCE_DIR) + "/tests/platform/word/server/libreoffice/update_contents.py";
  int status = 77;
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    status = RunProgram({"timeout", "240", python, script, "soffice", saved.string(), (dir_ / "updated.txt").string(),
                         (dir_ / "uno-profile").string()});
    if (status != 77) break;
  }
  if (status == 77) GTEST_SKIP() << "LibreOffice's Python bridge (python3-uno) is not installed";
  ASSERT_EQ(status, 0);
  const std::vector<std::u16string> updated = ContentsLines(Lines(dir_ / "updated.txt"));
  ASSERT_EQ(updated.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(BeforeTab(updated[i]), BeforeTab(shown[i]));
}

}  // namespace
}  // namespace word::server
