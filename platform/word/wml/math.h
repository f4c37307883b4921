#pragma once
// Office Math (m:oMath, m:oMathPara) read as plain text: each math run's text in reading
// order, with the run's WordprocessingML properties, without the structure that typesets it.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

struct MathRun {
  std::u16string text;
  pugi::xml_node properties;  // the run's w:rPr; empty where it has none
  bool new_line = false;      // the first run of a display's second or later equation
};

// True for an equation in a paragraph: in its line (m:oMath) or a display of its own (m:oMathPara).
bool IsMath(const Names& names, const pugi::xml_node& node);
bool IsMathParagraph(const Names& names, const pugi::xml_node& node);

// The text runs (m:r with m:t) of an equation or a display, in document order, at most
// `limit` of them.
std::vector<MathRun> ReadMathRuns(const Names& names, const pugi::xml_node& math, size_t limit);

}  // namespace word::wml
