// Feeds arbitrary parts through the contents update (F9): the main part, and optionally the
// styles and numbering parts after it, each separated by a NUL byte (defaults with heading
// styles and a numbered heading list stand in for those not given). The update reads them
// with the styles and numbering readers, selects entries by \o, \u, \t and \b, and writes
// the result; any crash, hang, leak or undefined behaviour is a bug. Clean refusals
// (ContentsTooLarge, the engine's errors, malformed XML) are the expected answer to garbage.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/server/toc_update.h"

namespace {

constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>)"
    R"(</Types>)";

constexpr std::string_view kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

constexpr std::string_view kMainRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>)"
    R"(</Relationships>)";

constexpr std::string_view kStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
    R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:outlineLvl w:val="0"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Heading1"/>)"
    R"(<w:pPr><w:numPr><w:ilvl w:val="1"/></w:numPr></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Chapter"><w:name w:val="Глава"/><w:basedOn w:val="Heading2"/></w:style>)"
    R"(</w:styles>)";

constexpr std::string_view kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="0">)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="0"/><w:numFmt w:val="upperRoman"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="russianLower"/><w:lvlText w:val="%1.%2-"/>)"
    R"(<w:lvlRestart w:val="0"/><w:isLgl/></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"
    R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="5"/></w:lvlOverride></w:num>)"
    R"(</w:numbering>)";

// Smaller than the program's, so that each input stays quick; the program's are tested
// against the same shapes under a bounded child.
word::server::ContentsLimits FuzzLimits() {
  word::server::ContentsLimits limits;
  limits.max_fields = 20;
  limits.max_entries_per_field = 1'000;
  limits.max_entries = 2'000;
  limits.max_characters = 200'000;
  return limits;
}

void Exercise(std::string_view bytes) {
  using namespace word;
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const size_t end = bytes.find('\0');
    if (end == std::string_view::npos) break;
    parts.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  parts.push_back(bytes);

  package::Package package;
  package.Set("[Content_Types].xml", std::string(kContentTypes));
  package.Set("_rels/.rels", std::string(kPackageRelationships));
  package.Set("word/_rels/document.xml.rels", std::string(kMainRelationships));
  package.Set("word/document.xml", std::string(parts[0]));
  package.Set("word/styles.xml", std::string(parts.size() > 1 ? parts[1] : kStyles));
  package.Set("word/numbering.xml", std::string(parts.size() > 2 ? parts[2] : kNumbering));

  const auto engine = std::make_shared<server::Engine>();
  const auto document = server::Document::Create(engine, std::move(package), u"Документ1", {});
  long asked = 0;
  server::UpdateTablesOfContents(
      *document, [&asked](long) { return ++asked % 7 ? std::u16string(u"12") : std::u16string(u"xiv"); }, FuzzLimits());
  // What the update wrote is a document the update reads again.
  server::UpdateTablesOfContents(
      *document, [](long) { return std::u16string(u"1"); }, FuzzLimits());
  (void)document->CurrentPackage().WriteBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Exercise(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const rt::RuntimeError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
