#include "platform/word/server/internal/blank_document.h"

#include <string>
#include <vector>

#include "platform/word/package/part_types.h"

namespace word::server {
namespace {

// A4 portrait; margins left 30 mm, right 15 mm, top and bottom 20 mm, as Russian Word's Normal has them.
constexpr char kDocument[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" w:header="708" w:footer="708" w:gutter="0"/><w:cols w:space="708"/><w:docGrid w:linePitch="360"/></w:sectPr></w:body></w:document>)";

constexpr char kStyles[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="ru-RU" w:eastAsia="en-US" w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="a"><w:name w:val="Normal"/><w:qFormat/></w:style><w:style w:type="character" w:default="1" w:styleId="a0"><w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style><w:style w:type="table" w:default="1" w:styleId="a1"><w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style><w:style w:type="numbering" w:default="1" w:styleId="a2"><w:name w:val="No List"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style></w:styles>)";

constexpr char kSettings[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:zoom w:percent="100"/><w:defaultTabStop w:val="708"/><w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat><w:themeFontLang w:val="ru-RU"/><w:decimalSymbol w:val=","/><w:listSeparator w:val=";"/></w:settings>)";

constexpr char kFontTable[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:font w:name="Times New Roman"><w:panose1 w:val="02020603050405020304"/><w:charset w:val="CC"/><w:family w:val="roman"/><w:pitch w:val="variable"/></w:font></w:fonts>)";

}  // namespace

package::Package BlankDocument() {
  package::Package package;
  package.SetContentTypeDefault("xml", package::kXmlContentType);
  struct Part {
    std::string_view name;
    std::string_view kind;  // of its relationship from the main part; "" for the main part
    std::string_view content_type;
    std::string_view bytes;
  };
  constexpr Part kParts[] = {
      {"word/document.xml", "", package::kDocumentMainContentType, kDocument},
      {"word/styles.xml", package::kStylesKind, package::kStylesContentType, kStyles},
      {"word/settings.xml", package::kSettingsKind, package::kSettingsContentType, kSettings},
      {"word/fontTable.xml", package::kFontTableKind, package::kFontTableContentType, kFontTable},
  };
  for (const Part& part : kParts) {
    package.Set(part.name, std::string(part.bytes));
    package.SetContentTypeOverride(part.name, part.content_type);
  }
  package.AddRelationship("", package::RelationshipType(package::kOfficeDocumentKind, false), "word/document.xml");
  std::vector<package::Relationship> related;
  for (const Part& part : kParts) {
    if (part.kind.empty()) continue;
    related.push_back({{}, package::RelationshipType(part.kind, false), std::string(part.name.substr(5))});
  }
  package.AddRelationships("word/document.xml", related);
  return package;
}

}  // namespace word::server
