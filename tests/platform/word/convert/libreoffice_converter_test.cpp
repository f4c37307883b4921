// The conversion through LibreOffice, with scripts standing in for it: what it is given,
// what comes back, and that nothing is left behind however it ends.
#include <gtest/gtest.h>

#include "platform/word/convert/libreoffice_converter.h"
#include "tests/platform/word/convert/fake_programs.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PathOverride;
using testing::ReadText;
using testing::TemporaryFolder;
using testing::WriteScript;

bool IsEmptyFolder(const fs::path& folder) { return fs::is_empty(folder); }

class Converter : public ::testing::Test {
 protected:
  Converter() {
    fs::create_directories(bin());
    fs::create_directories(temporary());
    fs::create_directories(record());
  }
  fs::path bin() const { return root_.path() / "bin"; }
  fs::path temporary() const { return root_.path() / "tmp"; }
  fs::path record() const { return root_.path() / "record"; }
  void FakeSoffice(const std::string& body) { WriteScript(bin() / "soffice", body); }
  Conversion Convert(std::string_view bytes, OtherFormat format, std::chrono::milliseconds bound = 20s) {
    const PathOverride path(bin().string() + ":" + testing::UtilitiesOnly(root_.path() / "utilities"));
    return ConvertToDocx(bytes, format, ConversionSettings{"soffice", bound, temporary()});
  }

 private:
  TemporaryFolder root_;
};

// Records what it was given, then writes a "document" into --outdir named after the input.
std::string RecordingSoffice(const fs::path& record) {
  return "for a in \"$@\"; do echo \"$a\" >> '" + record.string() + "/args'; done\n" +
         "out=; prev=; src=\nfor a in \"$@\"; do\n"
         "  if [ \"$prev\" = --outdir ]; then out=$a; fi; prev=$a; src=$a\ndone\n"
         "profile=$(echo \"$1\" | sed 's|^-env:UserInstallation=file://||')\n"
         "cp \"$profile/user/registrymodifications.xcu\" '" +
         record.string() +
         "/profile.xcu'\n"
         "cp \"$src\" '" +
         record.string() +
         "/source'\n"
         "echo \"$HOME\" > '" +
         record.string() +
         "/home'\n"
         "printf 'PK converted' > \"$out/$(basename \"${src%.*}\").docx\"\n";
}

TEST_F(Converter, LibreOfficeIsGivenACopyAPrivateProfileAndNoMacros) {
  FakeSoffice(RecordingSoffice(record()));
  const Conversion conversion = Convert("{\\rtf1 text}", OtherFormat::kRtf);
  ASSERT_EQ(conversion.status, Conversion::Status::kDone) << conversion.detail;
  EXPECT_EQ(conversion.docx, "PK converted");
  EXPECT_EQ(ReadText(record() / "source"), "{\\rtf1 text}");

  const std::string args = ReadText(record() / "args");
  EXPECT_EQ(args.find("-env:UserInstallation=file://" + temporary().string() + "/dolmet-convert-"), 0u) << args;
  for (const char* expected : {"\n--headless\n", "\n--convert-to\ndocx:MS Word 2007 XML\n", "\n--norestore\n"}) {
    EXPECT_NE(args.find(expected), std::string::npos) << expected << " in\n" << args;
  }
  EXPECT_NE(args.find("/document.rtf\n"), std::string::npos) << "the copy is named for its format";
  const std::string profile = ReadText(record() / "profile.xcu");
  EXPECT_NE(profile.find("\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value>"), std::string::npos);
  EXPECT_NE(profile.find("\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value>"), std::string::npos);
  EXPECT_EQ(ReadText(record() / "home").find(temporary().string()), 0u) << "HOME is the private folder";
  EXPECT_TRUE(IsEmptyFolder(temporary()));
}

TEST_F(Converter, WithoutLibreOfficeNothingIsTried) {
  const Conversion conversion = Convert("{\\rtf1}", OtherFormat::kRtf);
  EXPECT_EQ(conversion.status, Conversion::Status::kNoLibreOffice);
  EXPECT_NE(ReasonOf(conversion).find("LibreOffice"), std::string::npos);
  EXPECT_NE(ReasonOf(conversion).find("не установлен"), std::string::npos);
  EXPECT_TRUE(IsEmptyFolder(temporary()));
}

struct FailingCase {
  const char* what;
  std::string script;
  Conversion::Status expected;
};

TEST_F(Converter, AFailedOrHangingConversionGivesNothingAndLeavesNothing) {
  const FailingCase cases[] = {
      {"exits with an error", "echo 'Error: source file could not be loaded'\nexit 1\n", Conversion::Status::kFailed},
      {"exits with 0 but writes nothing", "exit 0\n", Conversion::Status::kFailed},
      {"dies of a signal", "kill -9 $$\n", Conversion::Status::kFailed},
      {"hangs", "echo $$ > '" + record().string() + "/hung.pid'\nexec sleep 300\n", Conversion::Status::kTimedOut},
  };
  for (const FailingCase& c : cases) {
    FakeSoffice(c.script);
    const Conversion conversion = Convert("doc bytes", OtherFormat::kWord97, 1s);
    EXPECT_EQ(conversion.status, c.expected) << c.what << ": " << conversion.detail;
    EXPECT_TRUE(conversion.docx.empty()) << c.what;
    EXPECT_FALSE(ReasonOf(conversion).empty()) << c.what;
    EXPECT_TRUE(IsEmptyFolder(temporary())) << c.what << ": its temporary folder is removed";
  }
  EXPECT_FALSE(testing::ProcessRuns(ReadText(record() / "hung.pid"))) << "the hanging one is killed";
  EXPECT_NE(ReasonOf(Conversion{Conversion::Status::kTimedOut, {}, {}}).find("время"), std::string::npos);
}

}  // namespace
}  // namespace word::convert
