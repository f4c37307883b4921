// Which files go to LibreOffice: recognised by their bytes, never by their name.
#include <gtest/gtest.h>

#include <string>

#include "platform/word/convert/other_formats.h"
#include "tests/support/compound_file_builder.h"

namespace word::convert {
namespace {

using dolmet::testing::CompoundFileBuilder;

// A zip's first local header, its entry stored (method 0) or deflated (8), then its data
// and the start of the next header.
std::string ZipStart(const std::string& name, const std::string& data, uint16_t method = 0) {
  std::string header("PK\x03\x04", 4);
  header += std::string(4, '\0');                                           // version, flags
  header += std::string{static_cast<char>(method), '\0'};                   // method
  header += std::string(16, '\0');                                          // time, date, crc, sizes
  header += std::string{static_cast<char>(name.size()), '\0', '\0', '\0'};  // name, extra lengths
  return header + name + data + std::string("PK\x03\x04", 4);
}

struct Case {
  const char* what;
  std::string bytes;
  OtherFormat expected;
};

TEST(OtherFormats, AreRecognisedByTheirContent) {
  const Case cases[] = {
      {"Word 97 compound file", CompoundFileBuilder().Stream(u"WordDocument").Stream(u"1Table").Build(),
       OtherFormat::kWord97},
      {"encrypted OOXML in a compound file",
       CompoundFileBuilder().Stream(u"EncryptionInfo").Stream(u"EncryptedPackage").Build(), OtherFormat::kNone},
      {"another compound file (a spreadsheet)", CompoundFileBuilder().Stream(u"Workbook").Build(), OtherFormat::kNone},
      {"RTF", "{\\rtf1\\ansi Hello}", OtherFormat::kRtf},
      {"text that mentions RTF later", "hello {\\rtf1}", OtherFormat::kNone},
      {"OpenDocument text", ZipStart("mimetype", "application/vnd.oasis.opendocument.text"),
       OtherFormat::kOpenDocumentText},
      {"OpenDocument text template", ZipStart("mimetype", "application/vnd.oasis.opendocument.text-template"),
       OtherFormat::kOpenDocumentText},
      {"OpenDocument spreadsheet", ZipStart("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
       OtherFormat::kNone},
      {"a compressed mimetype entry", ZipStart("mimetype", "application/vnd.oasis.opendocument.text", 8),
       OtherFormat::kNone},
      {"a .docx", ZipStart("[Content_Types].xml", "<Types/>"), OtherFormat::kNone},
      {"a truncated zip header", std::string("PK\x03\x04\0\0", 6), OtherFormat::kNone},
      {"nothing", "", OtherFormat::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecogniseOtherFormat(c.bytes), c.expected) << c.what;
  }
}

TEST(OtherFormats, EachHasItsExtensionAndItsName) {
  EXPECT_EQ(ExtensionOf(OtherFormat::kWord97), "doc");
  EXPECT_EQ(ExtensionOf(OtherFormat::kRtf), "rtf");
  EXPECT_EQ(ExtensionOf(OtherFormat::kOpenDocumentText), "odt");
  EXPECT_NE(DescriptionOf(OtherFormat::kWord97).find("Word 97-2003 (.doc)"), std::string::npos);
  EXPECT_NE(DescriptionOf(OtherFormat::kRtf).find("RTF"), std::string::npos);
  EXPECT_NE(DescriptionOf(OtherFormat::kOpenDocumentText).find("OpenDocument (.odt)"), std::string::npos);
}

}  // namespace
}  // namespace word::convert
