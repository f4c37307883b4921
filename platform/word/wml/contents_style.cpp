#include "platform/word/wml/contents_style.h"

#include <string>

namespace word::wml {

pugi::xml_node AppendContentsStyle(Names& names, pugi::xml_node styles_root, std::string_view id, std::string_view name,
                                   std::string_view base, int level) {
  pugi::xml_node style = names.AppendChild(styles_root, "style");
  names.SetAttribute(style, "type", "paragraph");
  names.SetAttribute(style, "styleId", id);
  names.SetAttribute(names.AppendChild(style, "name"), "val", name);
  if (!base.empty()) {
    names.SetAttribute(names.AppendChild(style, "basedOn"), "val", base);
    names.SetAttribute(names.AppendChild(style, "next"), "val", base);
  }
  names.AppendChild(style, "autoRedefine");
  names.SetAttribute(names.AppendChild(style, "uiPriority"), "val", "39");
  names.AppendChild(style, "unhideWhenUsed");
  pugi::xml_node properties = names.AppendChild(style, "pPr");
  names.SetAttribute(names.AppendChild(properties, "spacing"), "after", "100");
  // Strict documents know an indent by its start only.
  if (level > 1) {
    names.SetAttribute(names.AppendChild(properties, "ind"), names.Strict() ? "start" : "left",
                       std::to_string(220 * (level - 1)));
  }
  return style;
}

}  // namespace word::wml
