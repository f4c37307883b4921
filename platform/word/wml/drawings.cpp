#include "platform/word/wml/drawings.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <system_error>

#include "platform/word/wml/internal/integers.h"
#include "platform/word/wml/walk.h"

namespace word::wml {
namespace {

constexpr double kEmuPerTwip = 635;

// An EMU attribute (unprefixed, as DrawingML writes them) in twips; 0 when absent or no number.
int EmuTwips(const pugi::xml_node& node, const char* attribute) {
  std::optional<int> emu = ReadInteger(node.attribute(attribute).value(), kIdRange);
  return ToInteger(emu.value_or(0) / kEmuPerTwip).value_or(0);
}

// The first element below `root` named {ns}local, without recursion.
pugi::xml_node FindBelow(const Names& names, const pugi::xml_node& root, std::string_view local, Ns ns) {
  pugi::xml_node found;
  ForEachElement(root, [&](const pugi::xml_node& node) {
    if (!found && names.Is(node, local, ns)) found = node;
  });
  return found;
}

struct Named {
  std::string_view name;
  RelativeFrom from;
};
constexpr Named kRelativeFrom[] = {
    {"page", RelativeFrom::kPage},
    {"margin", RelativeFrom::kMargin},
    {"column", RelativeFrom::kColumn},
    {"character", RelativeFrom::kCharacter},
    {"leftMargin", RelativeFrom::kLeftMargin},
    {"rightMargin", RelativeFrom::kRightMargin},
    {"insideMargin", RelativeFrom::kInsideMargin},
    {"outsideMargin", RelativeFrom::kOutsideMargin},
    {"paragraph", RelativeFrom::kParagraph},
    {"line", RelativeFrom::kLine},
    {"topMargin", RelativeFrom::kTopMargin},
    {"bottomMargin", RelativeFrom::kBottomMargin},
};
// VML's names of the same (mso-position-horizontal-relative, mso-position-vertical-relative).
constexpr Named kVmlRelativeFrom[] = {
    {"page", RelativeFrom::kPage},
    {"margin", RelativeFrom::kMargin},
    {"char", RelativeFrom::kCharacter},
    {"line", RelativeFrom::kLine},
    {"left-margin-area", RelativeFrom::kLeftMargin},
    {"right-margin-area", RelativeFrom::kRightMargin},
    {"inner-margin-area", RelativeFrom::kInsideMargin},
    {"outer-margin-area", RelativeFrom::kOutsideMargin},
    {"top-margin-area", RelativeFrom::kTopMargin},
    {"bottom-margin-area", RelativeFrom::kBottomMargin},
};

std::optional<RelativeFrom> RelativeFromName(std::string_view name, bool vml) {
  for (const Named& named : vml ? std::span<const Named>(kVmlRelativeFrom) : std::span<const Named>(kRelativeFrom)) {
    if (named.name == name) return named.from;
  }
  return std::nullopt;
}

WrapSides SidesName(std::string_view name) {
  if (name == "left") return WrapSides::kLeft;
  if (name == "right") return WrapSides::kRight;
  if (name == "largest") return WrapSides::kLargest;
  return WrapSides::kBoth;
}

// wp:positionH / wp:positionV: relativeFrom, then wp:align or wp:posOffset.
AxisPosition ReadAxis(const Names& names, const pugi::xml_node& position, AxisPosition axis) {
  if (!position) return axis;
  axis.from = RelativeFromName(position.attribute("relativeFrom").value(), false).value_or(axis.from);
  if (pugi::xml_node align = names.Child(position, "align", Ns::kWordDrawing)) {
    axis.align = AlignNamed(align.text().get());
  } else if (pugi::xml_node offset = names.Child(position, "posOffset", Ns::kWordDrawing)) {
    std::optional<int> emu = ReadInteger(offset.text().get(), kIdRange);
    axis.offset = ToInteger(emu.value_or(0) / kEmuPerTwip).value_or(0);
  }
  return axis;
}

DrawingKind KindOfGraphic(std::string_view uri) {
  if (uri.ends_with("/picture")) return DrawingKind::kPicture;
  if (uri.ends_with("/chart") || uri.ends_with("/chartex")) return DrawingKind::kChart;
  if (uri.ends_with("/wordprocessingShape")) return DrawingKind::kShape;
  if (uri.ends_with("/wordprocessingGroup") || uri.ends_with("/wordprocessingCanvas") ||
      uri.ends_with("/lockedCanvas")) {
    return DrawingKind::kGroup;
  }
  return DrawingKind::kOther;
}

// The picture and text box anywhere in a drawing (a group holds several: the first of each).
void ReadContent(const Names& names, const pugi::xml_node& holder, Drawing& drawing) {
  if (pugi::xml_node blip = FindBelow(names, holder, "blip", Ns::kDrawing)) {
    drawing.picture = names.Value(blip, "embed", Ns::kRelationships);
    drawing.picture_link = names.Value(blip, "link", Ns::kRelationships);
  } else if (pugi::xml_node data = FindBelow(names, holder, "imagedata", Ns::kVml)) {
    drawing.picture = names.Value(data, "id", Ns::kRelationships);
    if (drawing.picture.empty()) drawing.picture = names.Value(data, "relid", Ns::kOffice);
  }
  drawing.text_box = FindBelow(names, holder, "txbxContent", Ns::kMain);
  if (pugi::xml_node line = FindBelow(names, holder, "ln", Ns::kDrawing)) {
    drawing.outlined = !names.Child(line, "noFill", Ns::kDrawing);
  }
}

// w:drawing: its wp:inline or wp:anchor.
Drawing ReadDrawingMl(const Names& names, const pugi::xml_node& holder) {
  Drawing drawing;
  pugi::xml_node frame = names.Child(holder, "inline", Ns::kWordDrawing);
  if (!frame) {
    frame = names.Child(holder, "anchor", Ns::kWordDrawing);
    drawing.anchored = static_cast<bool>(frame);
  }
  if (!frame) return drawing;
  if (pugi::xml_node extent = names.Child(frame, "extent", Ns::kWordDrawing)) {
    drawing.width = EmuTwips(extent, "cx");
    drawing.height = EmuTwips(extent, "cy");
  }
  if (pugi::xml_node effect = names.Child(frame, "effectExtent", Ns::kWordDrawing)) {
    drawing.effect = {EmuTwips(effect, "l"), EmuTwips(effect, "t"), EmuTwips(effect, "r"), EmuTwips(effect, "b")};
  }
  drawing.distance = {EmuTwips(frame, "distL"), EmuTwips(frame, "distT"), EmuTwips(frame, "distR"),
                      EmuTwips(frame, "distB")};
  if (pugi::xml_node data = names.Child(names.Child(frame, "graphic", Ns::kDrawing), "graphicData", Ns::kDrawing)) {
    drawing.kind = KindOfGraphic(data.attribute("uri").value());
  }
  ReadContent(names, frame, drawing);
  if (!drawing.anchored) return drawing;

  std::string_view behind = frame.attribute("behindDoc").value();
  drawing.behind_text = behind == "1" || behind == "true" || behind == "on";
  std::string_view simple = frame.attribute("simplePos").value();
  if (simple == "1" || simple == "true" || simple == "on") {
    // The drawing's top left corner from the page's, as given.
    pugi::xml_node point = names.Child(frame, "simplePos", Ns::kWordDrawing);
    drawing.horizontal = {RelativeFrom::kPage, Align::kNone, EmuTwips(point, "x")};
    drawing.vertical = {RelativeFrom::kPage, Align::kNone, EmuTwips(point, "y")};
  } else {
    drawing.horizontal = ReadAxis(names, names.Child(frame, "positionH", Ns::kWordDrawing), drawing.horizontal);
    drawing.vertical = ReadAxis(names, names.Child(frame, "positionV", Ns::kWordDrawing), drawing.vertical);
  }
  drawing.wrap = Wrap::kNone;
  struct {
    const char* name;
    Wrap wrap;
  } constexpr kWraps[] = {{"wrapSquare", Wrap::kSquare},
                          {"wrapTight", Wrap::kTight},
                          {"wrapThrough", Wrap::kThrough},
                          {"wrapTopAndBottom", Wrap::kTopAndBottom}};
  for (const auto& [name, wrap] : kWraps) {
    if (pugi::xml_node element = names.Child(frame, name, Ns::kWordDrawing)) {
      drawing.wrap = wrap;
      drawing.sides = SidesName(element.attribute("wrapText").value());
    }
  }
  return drawing;
}

// VML's position keys: an alignment, or "absolute" (the margin's offset).
Align VmlAlign(std::string_view name) { return name == "absolute" ? Align::kNone : AlignNamed(name); }

// w:pict or w:object: its first VML shape (not a shape type, which only defines others).
Drawing ReadVml(const Names& names, const pugi::xml_node& holder) {
  if (pugi::xml_node inner = names.Child(holder, "drawing")) return ReadDrawingMl(names, inner);
  Drawing drawing;
  drawing.vml = true;
  pugi::xml_node shape;
  for (pugi::xml_node child = holder.first_child(); child && !shape; child = child.next_sibling()) {
    if (names.Local(child, Ns::kVml) != nullptr && !names.Is(child, "shapetype", Ns::kVml)) shape = child;
  }
  // An embedded object states its size of its own (w:dxaOrig, w:dyaOrig), its preview's style the drawn one.
  drawing.width = ReadInteger(names.Value(holder, "dxaOrig")).value_or(0);
  drawing.height = ReadInteger(names.Value(holder, "dyaOrig")).value_or(0);
  if (!shape) return drawing;
  std::string_view style = shape.attribute("style").value();
  drawing.width = VmlStyleTwips(style, "width").value_or(drawing.width);
  drawing.height = VmlStyleTwips(style, "height").value_or(drawing.height);
  drawing.kind = names.Is(shape, "group", Ns::kVml) ? DrawingKind::kGroup : DrawingKind::kShape;
  std::string_view stroked = shape.attribute("stroked").value();
  drawing.outlined = !(stroked == "f" || stroked == "false");
  ReadContent(names, shape, drawing);
  if (!drawing.picture.empty()) drawing.kind = DrawingKind::kPicture;
  if (pugi::xml_node box = names.Child(shape, "textbox", Ns::kVml)) {
    // "inset" lists left, top, right, bottom; a missing one keeps its default.
    std::string_view inset = box.attribute("inset").value();
    int* edges[] = {&drawing.text_box_inset.left, &drawing.text_box_inset.top, &drawing.text_box_inset.right,
                    &drawing.text_box_inset.bottom};
    for (int* edge : edges) {
      size_t comma = inset.find(',');
      std::string_view item = inset.substr(0, comma);
      if (std::optional<int> twips = VmlStyleTwips("x:" + std::string(item), "x")) *edge = std::max(0, *twips);
      if (comma == std::string_view::npos) break;
      inset.remove_prefix(comma + 1);
    }
  }

  if (VmlStyleValue(style, "position") != "absolute") return drawing;
  drawing.anchored = true;
  drawing.horizontal.offset = VmlStyleTwips(style, "margin-left").value_or(VmlStyleTwips(style, "left").value_or(0));
  drawing.vertical.offset = VmlStyleTwips(style, "margin-top").value_or(VmlStyleTwips(style, "top").value_or(0));
  drawing.horizontal.align = VmlAlign(VmlStyleValue(style, "mso-position-horizontal"));
  drawing.vertical.align = VmlAlign(VmlStyleValue(style, "mso-position-vertical"));
  drawing.horizontal.from =
      RelativeFromName(VmlStyleValue(style, "mso-position-horizontal-relative"), true).value_or(RelativeFrom::kColumn);
  drawing.vertical.from =
      RelativeFromName(VmlStyleValue(style, "mso-position-vertical-relative"), true).value_or(RelativeFrom::kParagraph);
  std::string_view z = VmlStyleValue(style, "z-index");
  drawing.behind_text = !z.empty() && z.front() == '-';
  // Without a w10:wrap an absolutely placed shape lies in front of the text (or behind it).
  drawing.wrap = Wrap::kNone;
  if (pugi::xml_node wrap = names.Child(shape, "wrap", Ns::kOfficeWord)) {
    std::string_view type = wrap.attribute("type").value();
    if (type == "square") drawing.wrap = Wrap::kSquare;
    if (type == "tight") drawing.wrap = Wrap::kTight;
    if (type == "through") drawing.wrap = Wrap::kThrough;
    if (type == "topAndBottom") drawing.wrap = Wrap::kTopAndBottom;
    drawing.sides = SidesName(wrap.attribute("side").value());
  }
  return drawing;
}

// The first drawing holder among `container`'s children.
std::optional<Drawing> FirstDrawing(const Names& names, const pugi::xml_node& container) {
  for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
    if (names.Is(child, "drawing")) return ReadDrawingMl(names, child);
    if (names.Is(child, "pict") || names.Is(child, "object")) return ReadVml(names, child);
  }
  return std::nullopt;
}

}  // namespace

Align AlignNamed(std::string_view name) {
  if (name == "left") return Align::kLeft;
  if (name == "center") return Align::kCenter;
  if (name == "right") return Align::kRight;
  if (name == "inside") return Align::kInside;
  if (name == "outside") return Align::kOutside;
  if (name == "top") return Align::kTop;
  if (name == "bottom") return Align::kBottom;
  return Align::kNone;
}

bool IsDrawingHolder(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "drawing") || names.Is(node, "pict") || names.Is(node, "object") ||
         names.Is(node, "AlternateContent", Ns::kMarkupCompatibility);
}

std::optional<DrawingHolder> ReadDrawingHolder(const Names& names, const pugi::xml_node& holder) {
  if (names.Is(holder, "drawing")) return DrawingHolder{ReadDrawingMl(names, holder), std::nullopt};
  if (names.Is(holder, "pict") || names.Is(holder, "object"))
    return DrawingHolder{ReadVml(names, holder), std::nullopt};
  if (!names.Is(holder, "AlternateContent", Ns::kMarkupCompatibility)) return std::nullopt;
  std::optional<Drawing> choice = FirstDrawing(names, names.Child(holder, "Choice", Ns::kMarkupCompatibility));
  std::optional<Drawing> fallback = FirstDrawing(names, names.Child(holder, "Fallback", Ns::kMarkupCompatibility));
  if (!choice && !fallback) return std::nullopt;
  if (!choice) return DrawingHolder{*fallback, std::nullopt};
  return DrawingHolder{*choice, fallback};
}

std::string_view VmlStyleValue(std::string_view style, std::string_view key) {
  while (!style.empty()) {
    size_t end = style.find(';');
    std::string_view item = style.substr(0, end);
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    auto trim = [](std::string_view text) {
      while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      return text;
    };
    if (trim(item.substr(0, colon)) == key) return trim(item.substr(colon + 1));
  }
  return {};
}

std::optional<int> VmlStyleTwips(std::string_view style, std::string_view key) {
  std::string_view value = VmlStyleValue(style, key);
  if (value.empty()) return std::nullopt;
  double number = 0;
  const char* begin = value.data();
  if (*begin == '+') ++begin;
  auto [end, error] = std::from_chars(begin, value.data() + value.size(), number);
  if (end == begin || error != std::errc()) return std::nullopt;
  std::string_view unit = value.substr(static_cast<size_t>(end - value.data()));
  double points = number;  // points, as Word writes every length of a shape's style
  if (unit == "in") points = number * 72;
  if (unit == "cm") points = number * 72 / 2.54;
  if (unit == "mm") points = number * 72 / 25.4;
  if (unit == "px") points = number * 0.75;
  if (unit == "pc") points = number * 12;
  if (unit == "emu") points = number / 12700;
  return ToInteger(points * 20);
}

}  // namespace word::wml
