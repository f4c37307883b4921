#include "platform/word/wml/frames.h"

#include <algorithm>
#include <string_view>

#include "platform/word/wml/internal/integers.h"

namespace word::wml {
namespace {

RelativeFrom AnchorName(std::string_view name, RelativeFrom text) {
  if (name == "page") return RelativeFrom::kPage;
  if (name == "margin") return RelativeFrom::kMargin;
  return text;
}

}  // namespace

std::optional<TextFrame> ReadTextFrame(const Names& names, const pugi::xml_node& p_pr) {
  pugi::xml_node element = names.Child(p_pr, "framePr");
  if (!element) return std::nullopt;
  TextFrame frame;
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    frame.key += attribute.name();
    frame.key += '=';
    frame.key += attribute.value();
    frame.key += ';';
  }
  frame.width = std::max(0, ReadInteger(names.Value(element, "w")).value_or(0));
  frame.height = std::max(0, ReadInteger(names.Value(element, "h")).value_or(0));
  frame.exact_height = std::string_view(names.Value(element, "hRule")) == "exact";
  frame.horizontal.from = AnchorName(names.Value(element, "hAnchor"), RelativeFrom::kColumn);
  frame.vertical.from = AnchorName(names.Value(element, "vAnchor"), RelativeFrom::kParagraph);
  frame.horizontal.align = AlignNamed(names.Value(element, "xAlign"));
  frame.vertical.align = AlignNamed(names.Value(element, "yAlign"));
  frame.horizontal.offset = ReadInteger(names.Value(element, "x")).value_or(0);
  frame.vertical.offset = ReadInteger(names.Value(element, "y")).value_or(0);
  std::string_view wrap = names.Value(element, "wrap");
  if (wrap == "notBeside" || wrap == "none") frame.wrap = Wrap::kTopAndBottom;
  std::string_view drop = names.Value(element, "dropCap");
  frame.drop_cap = drop == "drop" || drop == "margin";
  return frame;
}

bool PlacedOnPage(const TextFrame& frame) { return !frame.drop_cap && frame.vertical.from != RelativeFrom::kParagraph; }

}  // namespace word::wml
