#pragma once
// Drawings in a run: DrawingML's inline and anchored drawings (w:drawing), VML shapes and
// pictures (w:pict, w:object) and alternate content holding either, read into one typed
// record of their size, place, wrapping, picture and text box. Lengths are in twips.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// What a drawing's position is measured from, along one axis.
enum class RelativeFrom : uint8_t {
  kColumn,  // horizontally the default: the column's text (VML's "text")
  kPage,
  kMargin,  // the page's text area
  kLeftMargin,
  kRightMargin,
  kInsideMargin,
  kOutsideMargin,
  kCharacter,
  kParagraph,  // vertically the default: the paragraph holding the anchor (VML's "text")
  kLine,
  kTopMargin,
  kBottomMargin,
};

// An alignment within what the position is measured from; kNone where an offset is given.
enum class Align : uint8_t { kNone, kLeft, kCenter, kRight, kInside, kOutside, kTop, kBottom };
// The alignment an attribute names ("left", "center", … as drawings, VML and frames spell it);
// kNone for any other value.
Align AlignNamed(std::string_view name);

struct AxisPosition {
  RelativeFrom from = RelativeFrom::kColumn;
  Align align = Align::kNone;
  int offset = 0;  // from the start (left, top) of `from`, when not aligned
};

// How text flows around a drawing. kInline: a character of its line.
enum class Wrap : uint8_t { kInline, kNone, kSquare, kTight, kThrough, kTopAndBottom };

// Which of a drawing's sides text may flow on (wrapSquare and friends' wrapText).
enum class WrapSides : uint8_t { kBoth, kLeft, kRight, kLargest };

// What the drawing shows.
enum class DrawingKind : uint8_t { kPicture, kChart, kShape, kGroup, kOther };

struct Edges {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Drawing {
  bool anchored = false;  // floating (wp:anchor, a VML shape positioned absolutely)
  bool vml = false;       // a VML shape or picture (w:pict, w:object)
  // The drawing's size, 0 where the file states none.
  int width = 0, height = 0;
  Edges effect;    // how far its effects (shadows, glow) reach beyond its size
  Edges distance;  // the least room kept between it and the text around it
  AxisPosition horizontal;
  AxisPosition vertical{RelativeFrom::kParagraph};
  Wrap wrap = Wrap::kInline;
  WrapSides sides = WrapSides::kBoth;
  bool behind_text = false;  // drawn under the text (behindDoc, a negative VML z-index)
  DrawingKind kind = DrawingKind::kOther;
  // The picture's relationship: embedded (a:blip r:embed, v:imagedata r:id) or linked
  // (a:blip r:link, whose target is outside the package); empty when none.
  std::string picture, picture_link;
  // The text box's content (w:txbxContent), to be laid out as blocks at the box's width;
  // empty when the drawing holds no text box.
  pugi::xml_node text_box;
  // The room inside a text box between its edges and its text (bodyPr lIns/tIns/rIns/bIns,
  // v:textbox inset): 0.1 inch at the sides and 0.05 inch above and below unless stated.
  Edges text_box_inset{144, 72, 144, 72};
  // Whether its outline is drawn: not where the file says none (VML's stroked="f", a DrawingML
  // shape's a:ln holding a:noFill).
  bool outlined = true;
};

// A drawing holder and what the file carries for older readers: the drawing itself, and
// for alternate content the fallback's drawing (often its picture in the older form).
struct DrawingHolder {
  Drawing drawing;
  std::optional<Drawing> fallback;
};

// True when `node`, a child of a run, holds a drawing (w:drawing, w:pict, w:object, or
// mc:AlternateContent).
bool IsDrawingHolder(const Names& names, const pugi::xml_node& node);

// The drawing `holder` holds; nothing when it is not a drawing holder. Alternate content
// gives its first choice's drawing and its fallback's.
std::optional<DrawingHolder> ReadDrawingHolder(const Names& names, const pugi::xml_node& holder);

// One length of a VML style attribute ("width:120pt;height:1.5in;margin-left:-3mm") in
// twips; nothing when the key is absent or its value is no length.
std::optional<int> VmlStyleTwips(std::string_view style, std::string_view key);
// The text of one key of a VML style attribute ("absolute" for "position"), "" when absent.
std::string_view VmlStyleValue(std::string_view style, std::string_view key);

}  // namespace word::wml
