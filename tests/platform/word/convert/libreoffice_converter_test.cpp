// The conversion through LibreOffice, with scripts standing in for it: what it is given,
// what comes back, and that nothing is left behind however it ends.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/word/convert/bounded_process.h"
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

// A zip of stored entries, in the order given (an OpenDocument file wants "mimetype" first).
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  const auto crc32 = [](const std::string& data) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : data) {
      crc ^= byte;
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
  };
  const auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
  };
  std::string zip, directory;
  for (const auto& [name, data] : entries) {
    const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc32(data), 4) +
                               le(static_cast<uint32_t>(data.size()), 4) + le(static_cast<uint32_t>(data.size()), 4) +
                               le(static_cast<uint32_t>(name.size()), 2) + le(0, 2);
    directory += std::string("PK\x01\x02", 4) + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
                 le(static_cast<uint32_t>(zip.size()), 4) + name;
    zip += std::string("PK\x03\x04", 4) + common + name + data;
  }
  const auto count = static_cast<uint32_t>(entries.size());
  return zip + directory + std::string("PK\x05\x06", 4) + le(0, 4) + le(count, 2) + le(count, 2) +
         le(static_cast<uint32_t>(directory.size()), 4) + le(static_cast<uint32_t>(zip.size()), 4) + le(0, 2);
}

// An OpenDocument text whose one image is a link to `url`, to be fetched on loading.
std::string OdtLinkingAnImage(const std::string& url) {
  const std::string content =
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"><office:body><office:text><text:p>Город<draw:frame draw:name="i" text:anchor-type="as-char" svg:width="2cm" svg:height="2cm"><draw:image xlink:href=")" +
      url +
      R"(" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/></draw:frame></text:p></office:text></office:body></office:document-content>)";
  const std::string manifest =
      R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";
  return StoredZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                    {"content.xml", content},
                    {"META-INF/manifest.xml", manifest}});
}

// A local listener stands for a web server: the real LibreOffice converts the document and
// never connects to it.
TEST(RealLibreOffice, ConvertsAnOdtWithoutFetchingTheImageItLinksTo) {
  const fs::path soffice = FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/image.png";

  const std::string odt = OdtLinkingAnImage(url);
  ASSERT_EQ(RecogniseOtherFormat(odt), OtherFormat::kOpenDocumentText);
  TemporaryFolder temporary;
  ConversionSettings settings;
  settings.temporary_root = temporary.path();
  settings.bound = 120s;  // a first start of LibreOffice on a loaded machine
  const Conversion conversion = ConvertToDocx(odt, OtherFormat::kOpenDocumentText, settings);
  EXPECT_EQ(conversion.status, Conversion::Status::kDone) << conversion.detail;
  EXPECT_TRUE(conversion.docx.starts_with("PK"));
  EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "LibreOffice connected to " << url;
  close(listener);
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
      {"takes more memory than it may",
       "a=$(head -c 200000000 /dev/zero | tr '\\0' x)\n" + kOutdir + "printf 'PK' > \"$out/document.docx\"\n",
       Conversion::Status::kFailed},
  };
  for (const FailingCase& c : cases) {
    FakeSoffice(c.script);
    ConversionSettings settings = Settings(1s);
    settings.max_result_size = 1 << 20;
    settings.address_space_limit = 64 << 20;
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

TEST_F(Converter, WhatTheWatchThrowsEndsTheConversionAndReachesTheCaller) {
  struct ProgramEnded : std::exception {};  // as the toolkit's signal is
  FakeSoffice("exec sleep 311.9\n");
  ConversionSettings settings = Settings(20s);
  settings.watch.keep_waiting = []() -> bool { throw ProgramEnded{}; };
  EXPECT_THROW(Convert("{\\rtf1}", OtherFormat::kRtf, settings), ProgramEnded);
  EXPECT_TRUE(testing::NoProcessLeftWith("sleep 311.9"));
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
  // The supervisor holds the folder's lock until it has seen its group go, a moment after.
  for (int tries = 0; tries < 250 && !IsEmptyFolder(temporary()); ++tries) {
    RemoveLeftoverConversionFolders(temporary());
    if (!IsEmptyFolder(temporary())) std::this_thread::sleep_for(20ms);
  }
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
