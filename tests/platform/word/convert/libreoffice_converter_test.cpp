// The conversion through LibreOffice, with scripts standing in for it: what it is given,
// what comes back, and that nothing is left behind however it ends.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/word/convert/libreoffice_converter.h"
#include "tests/platform/word/convert/fake_programs.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PathOverride;
using testing::ReadText;
using testing::TempFolder;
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
  ConversionSettings Settings(std::chrono::milliseconds bound = 20s) const {
    ConversionSettings settings;
    settings.bound = bound;
    settings.temporary_root = temporary();
    return settings;
  }
  Conversion Convert(std::string_view bytes, OtherFormat format, std::chrono::milliseconds bound = 20s) {
    return Convert(bytes, format, Settings(bound));
  }
  Conversion Convert(std::string_view bytes, OtherFormat format, const ConversionSettings& settings) {
    const PathOverride path(bin().string() + ":" + testing::UtilitiesOnly(root_.path() / "utilities"));
    return ConvertToDocx(bytes, format, settings);
  }

 private:
  TempFolder root_;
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
  EXPECT_NE(profile.find("\"BlockUntrustedRefererLinks\" oor:op=\"fuse\"><value>true</value>"), std::string::npos)
      << "nothing it links to is fetched";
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

// Sets $out to the folder the result goes to.
const std::string kOutdir = "prev=\nfor a in \"$@\"; do if [ \"$prev\" = --outdir ]; then out=$a; fi; prev=$a; done\n";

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
      {"hangs", "exec sleep 300.9\n", Conversion::Status::kTimedOut},
      {"writes a result past the engine's limit", kOutdir + "head -c 3000000000 /dev/zero > \"$out/document.docx\"\n",
       Conversion::Status::kTooLarge},
      {"writes a result just past the limit and stops",
       kOutdir + "head -c 1048577 /dev/zero > \"$out/document.docx\"\n", Conversion::Status::kTooLarge},
      {"writes an empty result", kOutdir + ": > \"$out/document.docx\"\n", Conversion::Status::kFailed},
  };
  for (const FailingCase& c : cases) {
    FakeSoffice(c.script);
    ConversionSettings settings = Settings(1s);
    settings.max_result_size = 1 << 20;
    const Conversion conversion = Convert("doc bytes", OtherFormat::kWord97, settings);
    EXPECT_EQ(conversion.status, c.expected) << c.what << ": " << conversion.detail;
    EXPECT_TRUE(conversion.docx.empty()) << c.what;
    EXPECT_FALSE(ReasonOf(conversion).empty()) << c.what;
    EXPECT_TRUE(IsEmptyFolder(temporary())) << c.what << ": its temporary folder is removed";
  }
  EXPECT_TRUE(testing::NoProcessLeftWith("sleep 300.9")) << "the hanging one is killed";
  EXPECT_NE(ReasonOf(Conversion{Conversion::Status::kTimedOut, {}, {}}).find("время"), std::string::npos);
}

TEST_F(Converter, TheWatchSeesTheConversionAndMayCancelIt) {
  FakeSoffice("exec sleep 307.9\n");
  std::string seen;
  ConversionSettings settings = Settings(20s);
  settings.watch = {[&] { seen += "started "; },
                    [&, calls = 0]() mutable {
                      seen += calls == 0 ? "waiting " : "";
                      return ++calls < 10;
                    },
                    [&] { seen += "ended"; }};
  const Conversion conversion = Convert("{\\rtf1}", OtherFormat::kRtf, settings);
  EXPECT_EQ(conversion.status, Conversion::Status::kCancelled);
  EXPECT_EQ(seen, "started waiting ended");
  EXPECT_NE(ReasonOf(conversion).find("отменено"), std::string::npos);
  EXPECT_TRUE(testing::NoProcessLeftWith("sleep 307.9"));
  EXPECT_TRUE(IsEmptyFolder(temporary()));
}

// The program is killed during a conversion: LibreOffice goes with it, and the private folder
// it could not remove is removed by the next run.
TEST_F(Converter, KillingTheProgramEndsLibreOfficeAndTheNextRunRemovesItsFolder) {
  FakeSoffice("sleep 308.9 &\ntouch '" + (record() / "started").string() + "'\nwait\n");
  const pid_t program = fork();
  if (program == 0) {
    Convert("{\\rtf1}", OtherFormat::kRtf, 60s);
    _exit(0);
  }
  for (int tries = 0; tries < 500 && !fs::exists(record() / "started"); ++tries) std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(fs::exists(record() / "started"));
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  EXPECT_TRUE(testing::NoProcessLeftWith("sleep 308.9"));
  EXPECT_FALSE(IsEmptyFolder(temporary())) << "nobody was left to remove it";
  RemoveLeftoverConversionFolders(temporary());
  EXPECT_TRUE(IsEmptyFolder(temporary()));
}

TEST_F(Converter, OnlyFoldersNoRunHoldsAreTakenForLeftovers) {
  const auto make = [&](const std::string& name, bool with_lock) {
    fs::create_directories(temporary() / name);
    if (with_lock) testing::WriteText(temporary() / name / "lock", "");
    return temporary() / name;
  };
  make("dolmet-convert-left", true);
  const fs::path held = make("dolmet-convert-held", true);
  const int lock = open((held / "lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  make("dolmet-convert-being-made", false);
  make("someone-elses", true);
  testing::WriteText(temporary() / "dolmet-convert-a-file", "");

  RemoveLeftoverConversionFolders(temporary());
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(temporary())) kept.push_back(entry.path().filename().string());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"dolmet-convert-a-file", "dolmet-convert-being-made", "dolmet-convert-held",
                                            "someone-elses"}));
  close(lock);
}

}  // namespace
}  // namespace word::convert
