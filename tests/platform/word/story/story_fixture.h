#pragma once
// Small documents written inline: only the body is given.
#include <string>
#include <string_view>

#include "platform/word/story/story.h"
#include "platform/word/wml/xml.h"

namespace word::story::testing {

inline constexpr std::string_view kRootOpen =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\">";

inline std::string DocumentXml(std::string_view body) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  xml += kRootOpen;
  xml += "<w:body>";
  xml += body;
  xml += "</w:body></w:document>";
  return xml;
}

inline Story MakeStory(std::string_view body) { return Story::FromXml(DocumentXml(body)); }

// The body's inner markup as written back.
inline std::string BodyXml(const Story& story) {
  std::string out;
  for (pugi::xml_node n : story.Document().child("w:document").child("w:body").children()) {
    out += wml::SerializeNode(n);
  }
  return out;
}

}  // namespace word::story::testing
