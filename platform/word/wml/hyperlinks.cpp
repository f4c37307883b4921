#include "platform/word/wml/hyperlinks.h"

namespace word::wml {

pugi::xml_node AppendBookmarkHyperlink(Names& names, pugi::xml_node paragraph, std::string_view anchor) {
  pugi::xml_node link = names.AppendChild(paragraph, "hyperlink");
  names.SetAttribute(link, "anchor", anchor);
  names.SetAttribute(link, "history", "1");
  return link;
}

}  // namespace word::wml
