#include "tools/wordscript/run_script.h"

#include <gtest/gtest.h>
#include <memory>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/automation/registry.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "tests/platform/automation/fake_object.h"
#include "tests/support/temporary_folder.h"

namespace wordscript {
namespace {

namespace fs = std::filesystem;
using automation::Variant;

// A path's text with forward slashes, as the tool gives it to scripts.
std::u16string Generic(std::u16string text) {
  if constexpr (fs::path::preferred_separator != '/') std::replace(text.begin(), text.end(), u'\\', u'/');
  return text;
}

class RunScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = std::make_unique<dolmet::testing::TemporaryFolder>("wordscript");
    root = scratch->path();
    fs::create_directories(root / "cases");
    started_in = fs::current_path();
    // A server that reports where a relative path it is given would lead.
    automation::RegisterClass(u"Test.Files", [] {
      auto files = std::make_shared<automation::FakeObject>();
      files->SetHandler(u"Resolve", [](const automation::Arguments& args, const automation::NamedArguments&) {
        const std::u16string resolved = rt::FileNameOfPath(fs::absolute(rt::PathOfFileName(args.at(0).AsString())));
        return Variant::String(Generic(resolved));
      });
      return files;
    });
  }
  void TearDown() override {
    automation::UnregisterClass(u"Test.Files");
    fs::current_path(started_in);
    scratch.reset();
  }
  fs::path Write(const std::string& name, const std::string& text, const std::u16string& folder = u"cases") {
    fs::create_directories(root / rt::PathOfFileName(folder));
    const fs::path path = root / rt::PathOfFileName(folder) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  fs::path root;
  fs::path started_in;
};

TEST_F(RunScriptFileTest, RelativePathsResolveAgainstTheScriptsFolder) {
  // A Cyrillic folder too: Windows' narrow code page may have no letters for it.
  for (const std::u16string folder : {u"cases", u"Курсовая работа"}) {
    const fs::path script = Write("paths.vbs",
                                  "Set f = CreateObject(\"Test.Files\")\n"
                                  "Print f.Resolve(\"fixture.docx\")\n"
                                  "Print ScriptDir()\n",
                                  folder);
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptFile(script, out, err), 0) << err.str();
    const std::string shown = rt::ToUtf8(Generic(rt::FileNameOfPath(fs::canonical(root / rt::PathOfFileName(folder)))));
    EXPECT_EQ(out.str(), shown + "/fixture.docx\n" + shown + "\n") << rt::ToUtf8(folder);
    EXPECT_EQ(fs::current_path(), started_in);  // restored

    std::ostringstream out2, err2;
    const fs::path missing = root / rt::PathOfFileName(folder) / "нет.vbs";
    EXPECT_EQ(RunScriptFile(missing, out2, err2), 2);
    EXPECT_EQ(err2.str(), "wordscript: cannot read " + rt::ToUtf8(rt::FileNameOfPath(missing)) + "\n");
  }
}

TEST_F(RunScriptFileTest, ExitStatusAndErrorLine) {
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptFile(Write("fails.vbs", "Print \"before\"\nPrint CLng(\"x\")\nPrint \"after\"\n"), out, err), 1);
  EXPECT_EQ(out.str(), "before\n");
  EXPECT_EQ(err.str(), "Run-time error '13': Type mismatch (line 2)\n");
  EXPECT_EQ(fs::current_path(), started_in);
}

}  // namespace
}  // namespace wordscript
