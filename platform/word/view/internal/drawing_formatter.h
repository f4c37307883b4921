#pragma once
// Puts a run's drawings into the text being built: a picture where Qt reads it, else the
// fallback's, else a frame of its size; a text box with its text; inline, floating beside
// the text, on a line of its own, or placed on the page without moving any text.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QSize>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>

#include "platform/word/view/drawings.h"
#include "platform/word/view/internal/part_xml.h"
#include "platform/word/view/viewed_document.h"
#include "platform/word/wml/drawings.h"
#include "platform/word/wml/frames.h"

namespace word::view {

class DrawingFormatter {
 public:
  // Builds a text box's content (w:txbxContent) into `box` at the width `box` is laid out at.
  using TextBoxBuilder = std::function<void(const pugi::xml_node& content, QTextDocument& box)>;

  // The column the drawing's paragraph is laid out in, in pixels.
  struct Column {
    double width = 0;
    double page_left = 0;   // the sheet's left margin: what page-relative offsets count past
    double page_width = 0;  // the sheet's width
  };

  // `document` and `pixels_per_inch` (the text's density, which may still be lowered to fit
  // a long text) must outlive the formatter.
  DrawingFormatter(const ViewedDocument& document, const double& pixels_per_inch)
      : document_(document), ppi_(pixels_per_inch) {}
  // The text pictures are kept in.
  void SetText(QTextDocument& text) { text_ = &text; }
  void SetRelationships(const std::map<std::string, Relationship>& relationships) { relationships_ = &relationships; }

  // Puts the drawing `holder` into the text at `cursor` (a floating one without wrapping
  // into `placed`). `build_box` builds a text box's text; when empty, a text box is its frame.
  void Insert(QTextCursor& cursor, const wml::DrawingHolder& holder, const QTextCharFormat& format,
              const Column& column, const TextBoxBuilder& build_box, std::vector<PlacedDrawing>& placed);

  // Places a text frame's paragraphs on the page at the frame's position, moving no text:
  // `build` builds them into the box (at the frame's width, else the column's), and the
  // frame is as tall as they are, or as the file says where its height is exact.
  void PlaceFrame(QTextCursor& cursor, const wml::TextFrame& frame, const Column& column,
                  const std::function<void(QTextDocument& box)>& build, std::vector<PlacedDrawing>& placed);

  // An invisible picture of no size, for a float that holds a table row open.
  QTextImageFormat StrutFormat();

  // Pictures are decoded for 200 dots an inch of their drawn size, and never
  // with a side longer than 4096 pixels.
  static constexpr double kImageDensity = 200;
  static constexpr int kMaxImageSide = 4096;
  // Each text box's text is a laid-out text of its own: past this many, a document's
  // further text boxes are their frames, so that no document costs unbounded memory.
  static constexpr int kMaxTextBoxes = 10000;

 private:
  double Px(double twips) const { return twips * ppi_ / 1440.0; }
  // The decoded picture of relationship `id` (its resource name and full size), decoded once per part.
  std::optional<std::pair<QString, QSize>> PictureResource(const std::string& id, double width, double height);
  QString FrameResource(double width, double height);

  const ViewedDocument& document_;
  const double& ppi_;
  QTextDocument* text_ = nullptr;
  const std::map<std::string, Relationship>* relationships_ = nullptr;
  int image_count_ = 0;
  int text_boxes_ = 0;
  // Each picture part is decoded once, however often it is shown.
  std::map<std::string, std::pair<QString, QSize>> images_;
  std::set<QString> frames_;  // the frames' resources, by size
};

}  // namespace word::view
