#pragma once
// Turns a .doc, RTF or OpenDocument text into .docx bytes with LibreOffice, run headless in a
// private temporary folder with its own profile (macros and remote content off), bounded in
// time, address space and the size of what it writes, without network where the system allows,
// and killed with everything it started if the program ends first. The file given is only
// read: LibreOffice works on a copy, and the folder is removed afterwards (or, if the program
// was killed, by the next conversion or start).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/word/convert/other_formats.h"
#include "platform/word/package/limits.h"

namespace word::convert {

// How the program follows a conversion under way: told when one starts and ends, and asked
// on the waiting thread about every 20 ms whether to go on (a splash window paints and offers
// to cancel meanwhile). Any of them may be empty.
struct ConversionWatch {
  std::function<void()> started;
  std::function<bool()> keep_waiting;  // false cancels the conversion
  std::function<void()> ended;
};

// The watch every conversion made with default settings reports to.
void SetConversionWatch(ConversionWatch watch);
const ConversionWatch& InstalledConversionWatch();

inline constexpr std::chrono::seconds kConversionTimeBound{30};
// LibreOffice maps some 400 MB before it reads a page and converts ordinary documents within
// 1 GB; a hostile file that drives it further is stopped here.
inline constexpr uint64_t kConversionAddressSpace = 2ull << 30;

struct ConversionSettings {
  std::string program = "soffice";  // looked for on PATH
  std::chrono::milliseconds bound{kConversionTimeBound};
  std::filesystem::path temporary_root;  // the private folder is made below it; empty: the system's
  uint64_t address_space_limit = kConversionAddressSpace;
  uint64_t max_result_size = package::Limits{}.max_file_size;  // the engine's own limit on a .docx
  ConversionWatch watch = InstalledConversionWatch();
};

struct Conversion {
  enum class Status { kDone, kNoLibreOffice, kFailed, kTimedOut, kCancelled, kTooLarge };
  Status status = Status::kFailed;
  std::string docx;    // the converted document, when done
  std::string detail;  // why not, for logs (English, technical)
};

// `bytes` are the file's content, `format` what they were recognised as.
Conversion ConvertToDocx(std::string_view bytes, OtherFormat format, const ConversionSettings& settings = {});

// Why a conversion did not give a document, in the user's words ("LibreOffice не установлен").
std::string ReasonOf(const Conversion& conversion);

// Removes the private folders below `temporary_root` (empty: the system's) that no running
// conversion holds: those of a program that was killed before it could remove its own.
void RemoveLeftoverConversionFolders(const std::filesystem::path& temporary_root = {});

}  // namespace word::convert
