#include "platform/word/convert/libreoffice_converter.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/word/convert/bounded_process.h"
#include "platform/word/convert/private_folder.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

// The profile LibreOffice starts with: no macro of a converted file may run, and nothing
// asks or restores anything.
constexpr std::string_view kProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// A folder of our own, removed with everything in it however the conversion ends.
class PrivateFolder {
 public:
  explicit PrivateFolder(const fs::path& root) : path_(MakePrivateFolder(root)) {}
  ~PrivateFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file URL for the profile: every byte outside the unreserved set percent-encoded. A path
// with a drive ("C:/Users/...") gets the slash that starts a URL's path before it.
std::string FileUrl(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = path.generic_string();
  if (!text.starts_with('/')) text.insert(0, "/");
  std::string url = "file://";
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
    if (plain) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url;
}

Conversion Failed(Conversion::Status status, std::string detail) {
  Conversion result;
  result.status = status;
  result.detail = std::move(detail);
  return result;
}

}  // namespace

Conversion ConvertToDocx(std::string_view bytes, OtherFormat format, const ConversionSettings& settings) {
  const fs::path program = FindOnPath(settings.program);
  if (program.empty()) return Failed(Conversion::Status::kNoLibreOffice, settings.program + " is not on PATH");
  try {
    const PrivateFolder folder(settings.temporary_root);
    const fs::path profile = folder.path() / "profile";
    const fs::path out = folder.path() / "out";
    fs::create_directories(profile / "user");
    fs::create_directories(out);
    WriteFile(profile / "user" / "registrymodifications.xcu", kProfileSettings);
    const fs::path source = folder.path() / ("document." + std::string(ExtensionOf(format)));
    WriteFile(source, bytes);

    ProcessRun run;
    run.program = program;
    run.arguments = {"-env:UserInstallation=" + FileUrl(profile),
                     "--headless",
                     "--invisible",
                     "--nologo",
                     "--norestore",
                     "--nolockcheck",
                     "--nodefault",
                     "--convert-to",
                     "docx:MS Word 2007 XML",
                     "--outdir",
                     out.string(),
                     source.string()};
    run.working_folder = folder.path();
    // Whatever it writes outside its profile stays in the private folder as well.
    run.environment_changes = {{"HOME", folder.path().string()}, {"TMPDIR", folder.path().string()}};
    run.output_file = folder.path() / "output.log";
    run.bound = settings.bound;

    const ProcessOutcome outcome = RunBounded(run);
    switch (outcome.status) {
      case ProcessOutcome::Status::kTimedOut:
        return Failed(Conversion::Status::kTimedOut, "no result within the time bound");
      case ProcessOutcome::Status::kCouldNotStart:
        return Failed(Conversion::Status::kFailed, "could not start: errno " + std::to_string(outcome.code));
      case ProcessOutcome::Status::kKilledBySignal:
        return Failed(Conversion::Status::kFailed, "killed by signal " + std::to_string(outcome.code));
      case ProcessOutcome::Status::kExited: break;
    }
    const fs::path result = out / "document.docx";
    std::error_code error;
    if (outcome.code != 0 || !fs::is_regular_file(result, error)) {
      std::string log = ReadFile(run.output_file);
      if (log.size() > 400) log.resize(400);
      return Failed(Conversion::Status::kFailed,
                    "exit status " + std::to_string(outcome.code) + ", no document written: " + log);
    }
    Conversion done;
    done.status = Conversion::Status::kDone;
    done.docx = ReadFile(result);
    if (done.docx.empty()) return Failed(Conversion::Status::kFailed, "an empty document written");
    return done;
  } catch (const std::exception& error) {
    return Failed(Conversion::Status::kFailed, error.what());
  }
}

std::string ReasonOf(const Conversion& conversion) {
  switch (conversion.status) {
    case Conversion::Status::kNoLibreOffice: return "для преобразования в .docx нужен LibreOffice, а он не установлен";
    case Conversion::Status::kTimedOut: return "LibreOffice не успел преобразовать его в .docx за отведённое время";
    case Conversion::Status::kFailed: return "LibreOffice не смог преобразовать его в .docx";
    case Conversion::Status::kDone: break;
  }
  return {};
}

}  // namespace word::convert
