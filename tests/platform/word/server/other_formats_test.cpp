// Opening a .doc, RTF or OpenDocument text: converted by LibreOffice when it is there,
// refused with a reason that names the kind of file when it is not; the file itself only read.
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "platform/word/convert/bounded_process.h"
#include "platform/word/server/application.h"
#include "tests/platform/word/server/test_support.h"
#include "tests/support/compound_file_builder.h"

namespace word::server {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using automation::ObjectPtr;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// An environment variable set for the test's lifetime.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    had_ = getenv(name) != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// `docx` saved by LibreOffice in another format ("doc:MS Word 97", "rtf", "odt") as
// `folder`/made.<extension>; empty when that did not work.
fs::path MadeByLibreOffice(const fs::path& soffice, const fs::path& docx, const std::string& target,
                           const fs::path& folder) {
  convert::ProcessRun run;
  run.program = soffice;
  run.arguments = {"-env:UserInstallation=file://" + (folder / "profile").string(),
                   "--headless",
                   "--convert-to",
                   target,
                   "--outdir",
                   folder.string(),
                   docx.string()};
  run.working_folder = folder;
  run.output_file = folder / "soffice.log";
  run.bound = std::chrono::seconds(120);
  convert::RunBounded(run);
  const fs::path made = folder / (docx.stem().string() + "." + target.substr(0, target.find(':')));
  return fs::exists(made) ? made : fs::path();
}

std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(OtherFormats, ADocRtfOrOdtIsConvertedOpenedAndFilledAndTheFileOnlyRead) {
  const fs::path soffice = convert::FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  TemporaryFolder dir;
  fs::create_directories(dir / "tmp");
  const fs::path docx = dir / "template.docx";
  MakePackage(Paragraph("Город год") + Paragraph("Конец")).WriteFile(docx);
  const EnvironmentOverride tmpdir("TMPDIR", (dir / "tmp").string());

  for (const std::string target : {"doc:MS Word 97", "rtf", "odt"}) {
    const fs::path made = MadeByLibreOffice(soffice, docx, target, dir.path());
    ASSERT_FALSE(made.empty()) << target << ": " << ReadFile(dir / "soffice.log");
    const std::string before = ReadFile(made);
    const auto time = fs::last_write_time(made);

    const ObjectPtr word = Application::Create();
    const ObjectPtr opened = Call(Obj(word, u"Documents"), u"Open", {S(U(made))}).AsObject();
    EXPECT_EQ(opened->Get(u"Name").AsString(), U(made.filename())) << target;
    ReplacePlaceholder(word, u"Город", u"Москва");
    Call(Obj(word, u"Selection"), u"WholeStory");
    EXPECT_EQ(rt::ToUtf8(Obj(word, u"Selection")->Get(u"Text").AsString()), "Москва год\rКонец\r") << target;
    // A new document from it as a template as well.
    const ObjectPtr added = Call(Obj(word, u"Documents"), u"Add", {S(U(made))}).AsObject();
    Call(Obj(word, u"Selection"), u"WholeStory");
    EXPECT_EQ(rt::ToUtf8(Obj(word, u"Selection")->Get(u"Text").AsString()), "Город год\rКонец\r") << target;
    Call(word, u"Quit", {L(0)});

    EXPECT_EQ(ReadFile(made), before) << target;
    EXPECT_EQ(fs::last_write_time(made), time) << target;
    EXPECT_TRUE(Leftovers(dir / "tmp").empty()) << target << ": " << Leftovers(dir / "tmp")[0];
  }
}

using dolmet::testing::CompoundFileBuilder;

// A stored "mimetype" entry first, as OpenDocument writes it, then nothing useful.
std::string OpenDocumentStart() {
  const std::string name = "mimetype";
  const std::string type = "application/vnd.oasis.opendocument.text";
  std::string header("PK\x03\x04", 4);
  header += std::string(22, '\0');
  header += std::string{static_cast<char>(name.size()), '\0', '\0', '\0'};
  return header + name + type + std::string("PK\x03\x04", 4) + std::string(40, '\0');
}

struct RefusalCase {
  const char* file;
  std::string bytes;
  const char* kind;  // the words of the reason that name the kind of file
};

TEST(OtherFormats, WithoutLibreOfficeOpenRaises5121SayingWhatKindOfFileItIs) {
  TemporaryFolder dir;
  fs::create_directories(dir / "empty-path");
  const EnvironmentOverride path("PATH", (dir / "empty-path").string());
  const RefusalCase cases[] = {
      {"old.doc", CompoundFileBuilder().Stream(u"WordDocument").Build(), "Word 97-2003 (.doc)"},
      {"says-encryption.doc",
       CompoundFileBuilder().Stream(u"WordDocument", rt::Utf16LeBytes(u"EncryptionInfo EncryptedPackage")).Build(),
       "Word 97-2003 (.doc)"},
      {"text.rtf", "{\\rtf1\\ansi Город}", "RTF"},
      {"open.odt", OpenDocumentStart(), "OpenDocument (.odt)"},
  };
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");
  for (const RefusalCase& c : cases) {
    WriteFile(dir / c.file, c.bytes);
    for (const char16_t* member : {u"Open", u"Add"}) {
      std::u16string description;
      EXPECT_EQ(ErrorNumber([&] { Call(documents, member, {S(U(dir / c.file))}); }, &description), 5121) << c.file;
      const std::string text = rt::ToUtf8(description);
      EXPECT_NE(text.find(c.kind), std::string::npos) << text;
      EXPECT_NE(text.find("LibreOffice"), std::string::npos) << text;
      EXPECT_NE(text.find("не установлен"), std::string::npos) << text;
      EXPECT_NE(text.find("сохраните его в формате .docx"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(documents->Get(u"Count").AsLong(), 0);
}

TEST(OtherFormats, AFailedConversionRaises5121AndAPasswordProtectedFileIsNeverConverted) {
  TemporaryFolder dir;
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "tmp");
  // A LibreOffice that notes each start and fails.
  const fs::path soffice = dir / "bin" / "soffice";
  WriteFile(soffice, "#!/bin/sh\necho started >> '" + (dir / "starts").string() + "'\nexit 1\n");
  fs::permissions(soffice, fs::perms::owner_all);
  const EnvironmentOverride path("PATH", (dir / "bin").string());
  const EnvironmentOverride tmpdir("TMPDIR", (dir / "tmp").string());
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");

  WriteFile(dir / "text.rtf", "{\\rtf1 x}");
  std::u16string description;
  EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Open", {S(U(dir / "text.rtf"))}); }, &description), 5121);
  EXPECT_NE(rt::ToUtf8(description).find("RTF (.rtf); LibreOffice не смог преобразовать"), std::string::npos)
      << rt::ToUtf8(description);
  EXPECT_EQ(ReadFile(dir / "starts"), "started\n");
  EXPECT_TRUE(Leftovers(dir / "tmp").empty());

  WriteFile(dir / "locked.docx", CompoundFileBuilder().Stream(u"EncryptionInfo").Stream(u"EncryptedPackage").Build());
  EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Open", {S(U(dir / "locked.docx"))}); }, &description), 5121);
  EXPECT_NE(rt::ToUtf8(description).find("защищён паролем"), std::string::npos) << rt::ToUtf8(description);
  EXPECT_EQ(ReadFile(dir / "starts"), "started\n") << "LibreOffice is not asked";
}

}  // namespace
}  // namespace word::server
