#pragma once
// The parts of the blank document that Documents.Add creates: one empty
// paragraph on an A4 page with Word's Russian default margins, a minimal
// style sheet and settings.
#include <string>
#include <vector>

namespace word::server {

struct BlankPart {
  std::string name;          // part name without the leading slash, e.g. "word/document.xml"
  std::string content_type;  // empty for relationship parts and [Content_Types].xml
  std::string bytes;
};

// Every part of the package, [Content_Types].xml and the relationship parts included.
const std::vector<BlankPart>& BlankDocumentParts();

}  // namespace word::server
