#include "platform/word/server/internal/blank_document.h"

#include <string>
#include <vector>

#include "platform/word/package/part_types.h"
#include "platform/word/wml/blank_parts.h"

namespace word::server {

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
      {"word/document.xml", "", package::kDocumentMainContentType, wml::kBlankDocumentXml},
      {"word/styles.xml", package::kStylesKind, package::kStylesContentType, wml::kBlankStylesXml},
      {"word/settings.xml", package::kSettingsKind, package::kSettingsContentType, wml::kBlankSettingsXml},
      {"word/fontTable.xml", package::kFontTableKind, package::kFontTableContentType, wml::kBlankFontTableXml},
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
