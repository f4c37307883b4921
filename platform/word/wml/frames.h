#pragma once
// Text frames: paragraphs that a w:framePr takes out of the text's flow into a frame of
// their own at a stated position. Adjacent paragraphs with the same frame properties share
// one frame. Lengths are in twips.
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/drawings.h"
#include "platform/word/wml/names.h"

namespace word::wml {

struct TextFrame {
  int width = 0;              // w:w; 0: as wide as its text needs
  int height = 0;             // w:h; 0: as tall as its text
  bool exact_height = false;  // w:hRule="exact"
  AxisPosition horizontal;    // hAnchor and x or xAlign
  AxisPosition vertical;      // vAnchor and y or yAlign
  Wrap wrap = Wrap::kSquare;  // w:wrap: around (the default) is square; notBeside and none top and bottom
  bool drop_cap = false;      // a drop cap stands in its paragraph's text
  std::string key;            // the attributes as written: equal keys share a frame
};

// The frame of the paragraph whose properties are `p_pr`; nothing when it has none.
std::optional<TextFrame> ReadTextFrame(const Names& names, const pugi::xml_node& p_pr);

// True when `frame` lies where the page puts it (its height measured from the sheet or its
// margins), so that the text around it flows on as if it were not there.
bool PlacedOnPage(const TextFrame& frame);

}  // namespace word::wml
