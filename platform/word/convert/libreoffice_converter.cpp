#include "platform/word/convert/libreoffice_converter.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/bounded_process.h"
#include "platform/word/convert/private_folder.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package_error.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

// The profile LibreOffice starts with: no macro of a converted file may run, nothing it links
// to (an image on a web server) is fetched, and nothing asks, restores or checks for updates.
constexpr std::string_view kProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Jobs/Jobs/org.openoffice.Office.Jobs:Job['UpdateCheck']/Arguments"><prop oor:name="AutoCheckEnabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

fs::path RootOr(const fs::path& root) { return root.empty() ? fs::temp_directory_path() : root; }

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + rt::ToUtf8(rt::FileNameOfPath(path)));
}

// The start of a log, at most `limit` bytes of it.
std::string ReadStart(const fs::path& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string start(limit, '\0');
  in.read(start.data(), static_cast<std::streamsize>(limit));
  start.resize(static_cast<size_t>(in.gcount()));
  return start;
}

ConversionWatch& Watch() {
  static ConversionWatch watch;
  return watch;
}

// Tells the watch that a conversion runs for as long as it is in scope.
class Watching {
 public:
  explicit Watching(const ConversionWatch& watch) : watch_(watch) {
    if (watch_.started) watch_.started();
  }
  ~Watching() {
    if (watch_.ended) watch_.ended();
  }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;

 private:
  const ConversionWatch& watch_;
};

// A file URL for the profile: every byte outside the unreserved set percent-encoded. A path
// with a drive ("C:/Users/...") gets the slash that starts a URL's path before it.
// A path as text for the program's command line: the system's own bytes on POSIX, UTF-8 on
// Windows (where the process layer widens it), never the narrow code page a Cyrillic user
// folder would not fit.
std::string ArgumentOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string FileUrl(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::u8string generic = path.generic_u8string();
  std::string text(generic.begin(), generic.end());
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

void SetConversionWatch(ConversionWatch watch) { Watch() = std::move(watch); }

const ConversionWatch& InstalledConversionWatch() { return Watch(); }

Conversion ConvertToDocx(std::string_view bytes, OtherFormat format, const ConversionSettings& settings) {
  const fs::path program = FindOnPath(settings.program);
  if (program.empty()) return Failed(Conversion::Status::kNoLibreOffice, settings.program + " is not on PATH");
  std::exception_ptr watch_failure;
  try {
    RemoveLeftoverConversionFolders(settings.temporary_root);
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
                     ArgumentOf(out),
                     ArgumentOf(source)};
    run.working_folder = folder.path();
    // Whatever it writes outside its profile stays in the private folder as well (TMPDIR on
    // POSIX, TEMP and TMP on Windows).
    const std::string private_folder = ArgumentOf(folder.path());
    run.environment_changes = {
        {"HOME", private_folder}, {"TMPDIR", private_folder}, {"TEMP", private_folder}, {"TMP", private_folder}};
    run.output_file = folder.path() / "output.log";
    run.bound = settings.bound;
    run.address_space_limit = settings.address_space_limit;
    // No file it writes may pass what would be read of the result; the result is then
    // checked again before it is read.
    run.file_size_limit = settings.max_result_size + 1;
    run.without_network = true;
    // What the watch throws (the program ending within its message processing, say) stops
    // the conversion first and then goes on to the caller.
    run.keep_waiting = [&] {
      if (!settings.watch.keep_waiting) return true;
      try {
        return settings.watch.keep_waiting();
      } catch (...) {
        watch_failure = std::current_exception();
        return false;
      }
    };

    const ProcessOutcome outcome = [&] {
      const Watching watching(settings.watch);
      return RunBounded(run);
    }();
    if (watch_failure) std::rethrow_exception(watch_failure);
    switch (outcome.status) {
      case ProcessOutcome::Status::kTimedOut:
        return Failed(Conversion::Status::kTimedOut, "no result within the time bound");
      case ProcessOutcome::Status::kCancelled: return Failed(Conversion::Status::kCancelled, "cancelled");
      case ProcessOutcome::Status::kCouldNotStart:
        return Failed(Conversion::Status::kFailed, "could not start: errno " + std::to_string(outcome.code));
      case ProcessOutcome::Status::kKilledBySignal:
        if (StoppedAtFileSizeLimit(outcome))
          return Failed(Conversion::Status::kTooLarge, "wrote a file past the bound");
        return Failed(Conversion::Status::kFailed, "killed by signal " + std::to_string(outcome.code));
      case ProcessOutcome::Status::kExited: break;
    }
    const fs::path result = out / "document.docx";
    std::error_code error;
    // Stopped by its file size limit, LibreOffice (or the launcher between) may as well
    // end with an error of its own.
    if (const uintmax_t size = fs::file_size(result, error); !error && size > settings.max_result_size) {
      return Failed(Conversion::Status::kTooLarge, "the document written is past the bound");
    }
    if (outcome.code != 0 || !fs::is_regular_file(result, error)) {
      return Failed(Conversion::Status::kFailed, "exit status " + std::to_string(outcome.code) +
                                                     ", no document written: " + ReadStart(run.output_file, 400));
    }
    Conversion done;
    done.status = Conversion::Status::kDone;
    try {
      // Its size is checked before a byte of it is read.
      done.docx = package::ReadWholeFileReadOnly(result, settings.max_result_size);
    } catch (const package::PackageError& refused) {
      if (refused.reason() == package::ErrorReason::kTooLarge) {
        return Failed(Conversion::Status::kTooLarge, "the document written is past the bound");
      }
      return Failed(Conversion::Status::kFailed, "an empty or unreadable document written");
    }
    return done;
  } catch (const std::exception& error) {
    if (watch_failure) throw;
    return Failed(Conversion::Status::kFailed, error.what());
  }
}

void RemoveLeftoverConversionFolders(const fs::path& temporary_root) {
  std::error_code error;
  for (fs::directory_iterator it(RootOr(temporary_root), error), end; !error && it != end; it.increment(error)) {
    // Other programs' names in the folder need not fit the narrow code page.
    if (rt::FileNameToBytes(rt::FileNameOfPath(it->path().filename())).starts_with(kPrivateFolderPrefix)) {
      RemoveIfLeft(it->path());
    }
  }
}

std::string ReasonOf(const Conversion& conversion) {
  switch (conversion.status) {
    case Conversion::Status::kNoLibreOffice: return "для преобразования в .docx нужен LibreOffice, а он не установлен";
    case Conversion::Status::kTimedOut:
      return "LibreOffice не успел преобразовать его в .docx за отведённое время (" +
             std::to_string(kConversionTimeBound.count()) + " секунд)";
    case Conversion::Status::kFailed: return "LibreOffice не смог преобразовать его в .docx";
    case Conversion::Status::kCancelled: return "преобразование в .docx с помощью LibreOffice отменено";
    case Conversion::Status::kTooLarge:
      return "LibreOffice преобразовал его в .docx размером больше " +
             std::to_string(package::Limits{}.max_file_size >> 20) + " МБ, а такой файл программа не открывает";
    case Conversion::Status::kDone: break;
  }
  return {};
}

}  // namespace word::convert
