#pragma once
// Word-processing files that are not .docx but that LibreOffice can turn into one,
// recognised by their first bytes and, for a compound file, by its streams.
#include <string>
#include <string_view>

namespace word::convert {

enum class OtherFormat {
  kNone,              // a .docx, or something no converter should be given
  kWord97,            // a binary Word 97-2003 document (compound file with a WordDocument stream)
  kRtf,               // Rich Text Format
  kOpenDocumentText,  // an OpenDocument text (or text template)
};

// What kind of file the bytes are. An encrypted OOXML document is a compound file too, but
// one only its password opens, so it is kNone and keeps the ordinary refusal.
OtherFormat RecogniseOtherFormat(std::string_view bytes);

// The extension LibreOffice knows the format by ("doc", "rtf", "odt"): it is told the
// format through the copy's name as well as by its content.
std::string_view ExtensionOf(OtherFormat format);

// The kind of file in the user's words, e.g. "документ Word 97-2003 (.doc)".
std::string DescriptionOf(OtherFormat format);

}  // namespace word::convert
