#pragma once
// Direct run formatting written by the engine: the on/off properties of a w:rPr.
#include <cstdint>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

enum class RunToggle : uint8_t {
  kBold,         // w:b
  kComplexBold,  // w:bCs, bold for complex scripts
  kNoProof,      // w:noProof, not checked for spelling or grammar
  kWebHidden,    // w:webHidden, hidden in a web view
};

// The run's w:rPr, added as its first child when it has none.
pugi::xml_node EnsureRunProperties(Names& names, pugi::xml_node run);
// Appends the property `toggle`, on, to the run properties `properties` (a w:rPr).
void AppendRunToggle(Names& names, pugi::xml_node properties, RunToggle toggle);

}  // namespace word::wml
