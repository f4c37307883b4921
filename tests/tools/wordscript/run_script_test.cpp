#include "tools/wordscript/run_script.h"

#include <gtest/gtest.h>
#include <memory>

#include <fstream>
#include <sstream>

#include "platform/automation/registry.h"
#include "platform/runtime/utf16.h"
#include "tests/platform/automation/fake_object.h"
#include "tests/support/temporary_folder.h"

namespace wordscript {
namespace {

namespace fs = std::filesystem;
using automation::Variant;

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
        return Variant::String(rt::FromUtf8(fs::absolute(rt::ToUtf8(args.at(0).AsString())).generic_string()));
      });
      return files;
    });
  }
  void TearDown() override {
    automation::UnregisterClass(u"Test.Files");
    fs::current_path(started_in);
    scratch.reset();
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = root / "cases" / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::unique_ptr<dolmet::testing::TemporaryFolder> scratch;
  fs::path root;
  fs::path started_in;
};

TEST_F(RunScriptFileTest, RelativePathsResolveAgainstTheScriptsFolder) {
  const fs::path script = Write("paths.vbs",
                                "Set f = CreateObject(\"Test.Files\")\n"
                                "Print f.Resolve(\"fixture.docx\")\n"
                                "Print ScriptDir()\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptFile(script, out, err), 0) << err.str();
  const std::string folder = fs::canonical(root / "cases").generic_string();
  EXPECT_EQ(out.str(), folder + "/fixture.docx\n" + folder + "\n");
  EXPECT_EQ(fs::current_path(), started_in);  // restored
}

TEST_F(RunScriptFileTest, ExitStatusAndErrorLine) {
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptFile(Write("fails.vbs", "Print \"before\"\nPrint CLng(\"x\")\nPrint \"after\"\n"), out, err), 1);
  EXPECT_EQ(out.str(), "before\n");
  EXPECT_EQ(err.str(), "Run-time error '13': Type mismatch (line 2)\n");
  EXPECT_EQ(fs::current_path(), started_in);

  std::ostringstream out2, err2;
  EXPECT_EQ(RunScriptFile(root / "cases" / "missing.vbs", out2, err2), 2);
  EXPECT_NE(err2.str().find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace wordscript
