#include "platform/word/wml/math.h"

#include "platform/word/wml/run.h"
#include "platform/word/wml/walk.h"

namespace word::wml {

bool IsMath(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "oMath", Ns::kMath) || IsMathParagraph(names, node);
}

bool IsMathParagraph(const Names& names, const pugi::xml_node& node) { return names.Is(node, "oMathPara", Ns::kMath); }

std::vector<MathRun> ReadMathRuns(const Names& names, const pugi::xml_node& math, size_t limit) {
  std::vector<MathRun> runs;
  // In document order, every run after an m:oMath's start is that equation's.
  bool new_equation = false;
  ForEachElementOf(math, [&](const pugi::xml_node& node) {
    if (names.Is(node, "oMath", Ns::kMath)) {
      new_equation = !runs.empty();
      return;
    }
    if (runs.size() >= limit || !names.Is(node, "t", Ns::kMath) || !names.Is(node.parent(), "r", Ns::kMath)) return;
    runs.push_back(MathRun{ReadText(node), names.Child(node.parent(), "rPr"), new_equation});
    new_equation = false;
  });
  return runs;
}

}  // namespace word::wml
