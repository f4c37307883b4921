// The conversion on Windows hands LibreOffice its paths as they are named: a Russian user's
// temporary folder does not fit the narrow code page, so a path that went through it would
// name another folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/word/convert/libreoffice_converter.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"

namespace word::convert {
namespace {

namespace fs = std::filesystem;

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WindowsConversion, LibreOfficeGetsItsPathsInACyrillicFolderAsNamed) {
  dolmet::testing::TemporaryFolder folder("conversion");
  fs::create_directory(folder / "bin");
  fs::copy_file(DOLMET_FAKE_SOFFICE, folder / "bin" / "soffice.exe");
  const fs::path temporary = folder / "Временные файлы";
  fs::create_directory(temporary);
  const fs::path record = folder / "record.txt";
  dolmet::testing::Environment environment;
  environment.Set("PATH", (folder / "bin").string() + ";" + std::getenv("PATH"));
  environment.Set("DOLMET_FAKE_SOFFICE_RECORD", record.string());
  ConversionSettings settings;
  settings.temporary_root = temporary;

  const Conversion conversion = ConvertToDocx("{\\rtf1 x}", OtherFormat::kRtf, settings);
  ASSERT_EQ(conversion.status, Conversion::Status::kDone) << conversion.detail;
  EXPECT_EQ(conversion.docx, "converted");

  // Each line is what LibreOffice would read: the private folder below the Cyrillic one.
  const std::string root = Utf8Of(temporary) + "\\dolmet-convert-";
  const std::vector<std::string> lines = Lines(record);
  const auto line_after = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.starts_with(start)) return line.substr(start.size());
    return std::string("(none)");
  };
  const std::string profile = line_after("argument -env:UserInstallation=file:///");
  EXPECT_NE(profile.find("/%D0%92%D1%80%D0%B5%D0%BC%D0%B5%D0%BD%D0%BD%D1%8B%D0%B5%20%D1%84%D0%B0%D0%B9%D0%BB%D1%8B/"
                         "dolmet-convert-"),
            std::string::npos)
      << profile;
  // --outdir FOLDER, then the document to convert.
  const auto outdir = std::find(lines.begin(), lines.end(), "argument --outdir");
  ASSERT_LE(std::distance(outdir, lines.end()), 5) << "--outdir, its folder, the document, TEMP and TMP";
  ASSERT_GE(std::distance(outdir, lines.end()), 5);
  const std::string out_folder = outdir[1].substr(std::string("argument ").size());
  const std::string source = outdir[2].substr(std::string("argument ").size());
  EXPECT_TRUE(out_folder.starts_with(root) && out_folder.ends_with("\\out")) << out_folder;
  EXPECT_TRUE(source.starts_with(root) && source.ends_with("\\document.rtf")) << source;
  EXPECT_TRUE(line_after("TEMP ").starts_with(root)) << line_after("TEMP ");
  EXPECT_TRUE(line_after("TMP ").starts_with(root)) << line_after("TMP ");
}

}  // namespace
}  // namespace word::convert
