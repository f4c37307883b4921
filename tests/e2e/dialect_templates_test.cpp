// Templates whose WordprocessingML is spelt the ways producers spell it: the usual w: prefix,
// another prefix, a default namespace, a prefix redeclared inside the body, the Strict
// namespaces, and a document saved by LibreOffice. Each is made at test time from the shipped
// template; the program starts with it, every placeholder gets its answer, and the saved
// document holds every answer for the engine-independent reader, python-docx and LibreOffice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "main_window/main_window.h"
#include "app/start_up.h"
#include "content/placeholders.h"
#include "document/replace_placeholder.h"
#include "document/word_instance.h"
#include "platform/automation/registry.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/forms/program.h"
#include "platform/forms/screen.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/register.h"
#include "tests/e2e/dialects.h"
#include "tests/e2e/end_the_run.h"
#include "tests/e2e/hostile_fixtures.h"
#include "tests/e2e/story_text.h"
#include "tests/support/no_department_template.h"
#include "wizard/next_step.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Runs a program (no shell) with its output in `output`; returns its exit status, -1 when it
// could not be started or was killed.
int RunProgramWaiting(const std::vector<std::string>& argv, const fs::path& output) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!std::freopen(output.c_str(), "w", stdout)) std::_Exit(127);
    ::dup2(::fileno(stdout), 2);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// --- the dialects, made from the shipped template ---

// LibreOffice's own .docx of the template, written with a private profile.
std::string SavedByLibreOffice(const std::string& docx) {
  const std::optional<fs::path> soffice = FindSoffice();
  if (!soffice) return "";
  TemporaryFolder work;
  WriteBytes(work.path() / "template.docx", docx);
  const int status = RunProgramWaiting(
      {"timeout", "240", soffice->string(), "--headless", "--norestore",
       "-env:UserInstallation=file://" + (work.path() / "profile").string(), "--convert-to", "docx:MS Word 2007 XML",
       "--outdir", (work.path() / "out").string(), (work.path() / "template.docx").string()},
      work.path() / "log.txt");
  const fs::path out = work.path() / "out" / "template.docx";
  if (status != 0 || !fs::exists(out)) return "";
  return ReadBytes(out);
}

struct Dialect {
  const char* name;
  std::function<std::string(const std::string&)> make;  // "" when it cannot be made here
};

const Dialect kDialects[] = {
    {"WPrefix", [](const std::string& docx) { return docx; }},
    {"OtherPrefix", OtherPrefix},
    {"DefaultNamespace", DefaultNamespace},
    {"PrefixRedeclaredInsideTheBody", RedeclaredInBody},
    {"StrictNamespaces", Strict},
    {"SavedByLibreOffice", SavedByLibreOffice},
};

// --- the run ---

// One answer per placeholder, ASCII so that a case change (the engine adapts an answer to a
// placeholder written in capitals) is easy to see past.
std::vector<std::pair<std::u16string, std::u16string>> Answers() {
  std::vector<std::pair<std::u16string, std::u16string>> answers;
  int n = 0;
  const auto add = [&](const std::u16string& placeholder) {
    ++n;
    answers.emplace_back(placeholder, rt::FromUtf8("zq" + std::to_string(100 + n) + "qz"));
  };
  for (const content::Placeholder& p : content::TitlePagePlaceholders()) add(p.Text);
  for (int step = 3; step <= 17; ++step) add(content::ChoiceStepPlaceholder(step).Text);
  return answers;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The answers `text` lacks (compared without case).
std::vector<std::string> Missing(const std::string& text) {
  std::vector<std::string> missing;
  const std::string lower = Lower(text);
  for (const auto& [placeholder, answer] : Answers()) {
    if (lower.find(Lower(rt::ToUtf8(answer))) == std::string::npos) missing.push_back(rt::ToUtf8(answer));
  }
  return missing;
}

// Starts the program on `template_bytes`, fills every placeholder and saves to `saved`.
// Returns what went wrong, "" when nothing did.
std::string FillAndSave(const std::string& template_bytes, const fs::path& saved) {
  TemporaryFolder program;
  forms::headless::HeadlessView view;
  fs::create_directories(program.path() / "templates");
  WriteBytes(program.path() / "templates" / "template1.doc", template_bytes);
  word::server::RegisterWordApplication();
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(rt::FromUtf8(program.path().string()));
  forms::App.SetTitle(u"Dolmet");
  std::string problem;
  if (forms::RunProgram(modMain::Main) != 0 || !modMain::objWord || !view.MessageBoxes().empty()) {
    problem = "the program did not start: " +
              (view.MessageBoxes().empty() ? std::string("no message") : rt::ToUtf8(view.MessageBoxes()[0].prompt));
  } else {
    try {
      const automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
      for (const auto& [placeholder, answer] : Answers()) {
        selection->Call(u"HomeKey", {}, {{u"Unit", automation::Variant::Long(6)}});
        modMain::ReplacePlaceholder(placeholder, answer);
      }
      modMain::objWord->Get(u"ActiveDocument")
          .AsObject()
          ->Call(u"SaveAs2", {automation::Variant::String(rt::FromUtf8(saved.string()))}, {});
    } catch (const rt::RuntimeError& e) {
      problem = "error " + std::to_string(e.Number()) + ": " + rt::ToUtf8(e.Description());
    }
  }
  EndTheRun();
  return problem;
}

class DialectTemplates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new TemporaryFolder;
    const std::string shipped = ReadBytes(DOLMET_TEMPLATE_FILE);
    // DOLMET_E2E_KEEP names a folder that keeps each template and its saved document for a look.
    const char* keep = std::getenv("DOLMET_E2E_KEEP");
    for (const Dialect& d : kDialects) {
      const std::string bytes = d.make(shipped);
      if (bytes.empty()) continue;
      const fs::path saved = work_->path() / (std::string(d.name) + ".docx");
      problems_.push_back(FillAndSave(bytes, saved));
      if (keep) {
        WriteBytes(fs::path(keep) / (std::string(d.name) + "-template.docx"), bytes);
        if (fs::exists(saved))
          fs::copy_file(saved, fs::path(keep) / saved.filename(), fs::copy_options::overwrite_existing);
      }
      files_.push_back(saved);
      names_.push_back(d.name);
    }
  }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }
  static TemporaryFolder* work_;
  static std::vector<fs::path> files_;
  static std::vector<std::string> names_;
  static std::vector<std::string> problems_;
};

TemporaryFolder* DialectTemplates::work_ = nullptr;
std::vector<fs::path> DialectTemplates::files_;
std::vector<std::string> DialectTemplates::names_;
std::vector<std::string> DialectTemplates::problems_;

TEST_F(DialectTemplates, EveryPlaceholderIsFilledAndTheSavedDocumentIsSound) {
  ASSERT_GE(files_.size(), 5u);
  for (size_t i = 0; i < files_.size(); ++i) {
    SCOPED_TRACE(names_[i]);
    ASSERT_EQ(problems_[i], "");
    EXPECT_NO_THROW(word::package::Package::ReadFile(files_[i]));
    EXPECT_EQ(MalformedXmlParts(files_[i]), std::vector<std::string>());
    EXPECT_EQ(Missing(rt::ToUtf8(ReadSavedStory(files_[i]).text)), std::vector<std::string>());
    // One dialect throughout: a package mixing Strict and Transitional parts is one Word
    // refuses. (The working document is a new one, so it has the new document's dialect.)
    const word::package::Package saved = word::package::Package::ReadFile(files_[i]);
    const bool strict =
        saved.Get(saved.MainDocumentPartName()).find("http://purl.oclc.org/ooxml/") != std::string::npos;
    for (const std::string& name : saved.Names()) {
      if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
      const std::string& bytes = saved.Get(name);
      const bool mixed = strict ? bytes.find(std::string(kW)) != std::string::npos
                                : bytes.find("http://purl.oclc.org/ooxml/") != std::string::npos;
      EXPECT_FALSE(mixed) << name;
    }
  }
}

TEST_F(DialectTemplates, PythonDocxReadsEveryAnswer) {
  // Debian's python3-docx belongs to the system's interpreter, which another python3 on
  // PATH may hide.
  std::string python;
  for (const char* candidate : {"python3", "/usr/bin/python3"}) {
    if (RunProgramWaiting({candidate, "-c", "import docx"}, work_->path() / "probe.txt") == 0) {
      python = candidate;
      break;
    }
  }
  if (python.empty()) GTEST_SKIP() << "no python-docx";
  for (size_t i = 0; i < files_.size(); ++i) {
    SCOPED_TRACE(names_[i]);
    const fs::path out = work_->path() / (names_[i] + ".python-docx.txt");
    ASSERT_EQ(RunProgramWaiting({python, DOLMET_DOCX_TEXT_SCRIPT, files_[i].string()}, out), 0) << ReadBytes(out);
    EXPECT_EQ(Missing(ReadBytes(out)), std::vector<std::string>());
  }
}

TEST_F(DialectTemplates, LibreOfficeShowsEveryAnswer) {
  const std::optional<fs::path> soffice = FindSoffice();
  if (!soffice && !ExitIfSkipRequested()) GTEST_SKIP() << "soffice is not installed";
  TemporaryFolder conversion;
  ASSERT_EQ(ConvertToText(*soffice, files_, conversion.path()), "");
  for (size_t i = 0; i < files_.size(); ++i) {
    SCOPED_TRACE(names_[i]);
    const fs::path txt = conversion.path() / "txt" / (names_[i] + ".txt");
    ASSERT_TRUE(fs::exists(txt)) << "LibreOffice did not open it";
    EXPECT_EQ(Missing(ReadBytes(txt)), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace e2e
