#pragma once
// The drawings of a rendered text as the page shows them: pictures, frames standing for
// charts and shapes, text boxes with their own text, and floating drawings that no text
// flows around, placed on their page by their position.
#include <memory>
#include <vector>

#include <QObject>
#include <QRectF>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextObjectInterface>

#include "platform/word/wml/drawings.h"

class QPainter;
class QTextDocument;

namespace word::view {

// What an image format of the text carries beyond Qt's own: the room around the picture
// within the object's size (a floating drawing's offset in its column and its distance to
// the text, as a QList<QVariant> of left, top, right, bottom pixels), and the text box drawn
// over it (an index into DrawingObjects' text boxes).
enum DrawingProperty {
  kDrawingInsetsProperty = QTextFormat::UserProperty + 100,
  kTextBoxProperty,
};

// A floating drawing without wrapping: it lies over or under the text at its position
// and moves none of it.
struct PlacedDrawing {
  QTextCursor anchor;                      // where it is anchored in the text (it follows the text's edits)
  wml::AxisPosition horizontal, vertical;  // offsets in twips
  double width = 0, height = 0;            // pixels
  bool behind_text = false;
  QTextImageFormat image;  // what is drawn: a picture, a frame, a text box
};

// The rectangles of a page a drawing's position may be measured from, in the sheet's
// pixels: the sheet, its text area, the anchor's column, and the anchor's paragraph (its
// first line's top), line and character.
struct PageAreas {
  QRectF page, margin, column;
  double paragraph_top = 0;
  QRectF line;
  double character_x = 0;
};

// Where a drawing of `width` × `height` pixels at `horizontal` and `vertical` lies among
// `areas` (twips become pixels at `pixels_per_inch`): an offset counts from the start of what
// it is measured from, an alignment places it within it.
QRectF PlaceAmong(const PageAreas& areas, const wml::AxisPosition& horizontal, const wml::AxisPosition& vertical,
                  double width, double height, double pixels_per_inch);

// Draws what an image format of `text` shows into `rect`: its picture (within the room its
// insets leave), and a text box's text over it.
void PaintDrawing(QPainter& painter, const QRectF& rect, QTextDocument& text, const QTextFormat& format);

// The handler of a rendered text's pictures: draws them with PaintDrawing (Qt's own would
// ignore the insets and text boxes) and owns the text boxes' laid-out text.
class DrawingObjects : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // The drawings of `text`, made the first time, owned by `text`.
  static DrawingObjects& Of(QTextDocument& text);
  // Makes them the handler of `text`'s pictures, once `text` is built (a layout made while
  // it is being built would lay out half-built tables, and the whole text twice).
  static void Install(QTextDocument& text);
  // The handler installed on `text`, or nullptr.
  static DrawingObjects* Find(const QTextDocument& text);
  // A text box's text, to be built and laid out by the caller; its pictures are `text`'s.
  QTextDocument& NewTextBox(int& index);
  QTextDocument* TextBox(int index) const;
  // A header's or footer's floating drawings without wrapping (the main story keeps its own
  // in RenderedDocument): drawn on each page that shows the part.
  std::vector<PlacedDrawing>& Placed() { return placed_; }

  QSizeF intrinsicSize(QTextDocument* text, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* text, int position,
                  const QTextFormat& format) override;

 private:
  explicit DrawingObjects(QTextDocument& text);
  QTextDocument& text_;
  std::vector<std::unique_ptr<QTextDocument>> text_boxes_;
  std::vector<PlacedDrawing> placed_;
};

}  // namespace word::view
