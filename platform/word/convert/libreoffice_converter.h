#pragma once
// Turns a .doc, RTF or OpenDocument text into .docx bytes with LibreOffice, run headless in a
// private temporary folder with its own profile and macros off, bounded in time. The file
// given is only read: LibreOffice works on a copy, and the folder is removed afterwards.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/word/convert/other_formats.h"

namespace word::convert {

struct ConversionSettings {
  std::string program = "soffice";  // looked for on PATH
  std::chrono::milliseconds bound{90000};
  std::filesystem::path temporary_root;  // the private folder is made below it; empty: the system's
};

struct Conversion {
  enum class Status { kDone, kNoLibreOffice, kFailed, kTimedOut };
  Status status = Status::kFailed;
  std::string docx;    // the converted document, when done
  std::string detail;  // why not, for logs (English, technical)
};

// `bytes` are the file's content, `format` what they were recognised as.
Conversion ConvertToDocx(std::string_view bytes, OtherFormat format, const ConversionSettings& settings = {});

// Why a conversion did not give a document, in the user's words ("LibreOffice не установлен").
std::string ReasonOf(const Conversion& conversion);

}  // namespace word::convert
