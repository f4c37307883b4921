#include "platform/word/wml/run_properties.h"

#include "platform/word/wml/run.h"

namespace word::wml {

pugi::xml_node EnsureRunProperties(Names& names, pugi::xml_node run) {
  if (pugi::xml_node properties = RunProperties(names, run)) return properties;
  return names.PrependChild(run, "rPr");
}

void AppendRunToggle(Names& names, pugi::xml_node properties, RunToggle toggle) {
  switch (toggle) {
    case RunToggle::kBold: names.AppendChild(properties, "b"); return;
    case RunToggle::kComplexBold: names.AppendChild(properties, "bCs"); return;
    case RunToggle::kNoProof: names.AppendChild(properties, "noProof"); return;
    case RunToggle::kWebHidden: names.AppendChild(properties, "webHidden"); return;
  }
}

}  // namespace word::wml
