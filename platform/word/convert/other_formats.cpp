#include "platform/word/convert/other_formats.h"

#include "platform/word/package/compound_file.h"

namespace word::convert {
namespace {

constexpr std::string_view kZipLocalHeader("PK\x03\x04", 4);
constexpr std::string_view kRtfStart = "{\\rtf";
constexpr std::string_view kOpenDocumentTextTypes[] = {
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.text-template",
};

uint16_t Little16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// OpenDocument puts an uncompressed entry "mimetype" first in its zip, holding the media
// type, so that a file can be recognised from its first bytes.
bool IsOpenDocumentText(std::string_view bytes) {
  constexpr size_t kHeaderSize = 30;
  if (bytes.size() < kHeaderSize || !bytes.starts_with(kZipLocalHeader)) return false;
  const uint16_t method = Little16(bytes, 8);
  const size_t name_length = Little16(bytes, 26);
  const size_t extra_length = Little16(bytes, 28);
  if (method != 0 || bytes.substr(kHeaderSize, name_length) != "mimetype") return false;
  const size_t data = kHeaderSize + name_length + extra_length;
  if (data > bytes.size()) return false;
  const std::string_view rest = bytes.substr(data);
  for (std::string_view type : kOpenDocumentTextTypes) {
    // The entry's data is the type alone; the next local header follows at once.
    if (rest.starts_with(type) && rest.substr(type.size()).starts_with(kZipLocalHeader)) return true;
  }
  return false;
}

bool IsWord97(std::string_view bytes) {
  if (!package::IsCompoundFile(bytes)) return false;
  const std::optional<std::vector<std::u16string>> streams = package::RootStreamNames(bytes);
  if (!streams) return false;
  const auto holds = [&](std::u16string_view name) { return package::HoldsRootStream(*streams, name); };
  if (holds(u"EncryptionInfo") || holds(u"EncryptedPackage")) return false;
  return holds(u"WordDocument");
}

}  // namespace

OtherFormat RecogniseOtherFormat(std::string_view bytes) {
  if (IsWord97(bytes)) return OtherFormat::kWord97;
  if (bytes.starts_with(kRtfStart)) return OtherFormat::kRtf;
  if (IsOpenDocumentText(bytes)) return OtherFormat::kOpenDocumentText;
  return OtherFormat::kNone;
}

std::string_view ExtensionOf(OtherFormat format) {
  switch (format) {
    case OtherFormat::kWord97: return "doc";
    case OtherFormat::kRtf: return "rtf";
    case OtherFormat::kOpenDocumentText: return "odt";
    case OtherFormat::kNone: break;
  }
  return "docx";
}

std::string DescriptionOf(OtherFormat format) {
  switch (format) {
    case OtherFormat::kWord97: return "документ в старом формате Word 97-2003 (.doc)";
    case OtherFormat::kRtf: return "документ в формате RTF (.rtf)";
    case OtherFormat::kOpenDocumentText: return "документ OpenDocument (.odt)";
    case OtherFormat::kNone: break;
  }
  return "документ Word (.docx)";
}

}  // namespace word::convert
