#include "platform/word/view/drawings.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "platform/word/view/internal/drawing_formatter.h"

namespace word::view {

namespace {

using wml::Align;
using wml::RelativeFrom;

// A span of one axis: where it starts and how long it is.
struct Span {
  double start = 0, length = 0;
};

Span Horizontal(const QRectF& rect) { return {rect.left(), rect.width()}; }
Span Vertical(const QRectF& rect) { return {rect.top(), rect.height()}; }

double Place(Span span, const wml::AxisPosition& position, double size, double pixels_per_inch) {
  switch (position.align) {
    case Align::kNone: return span.start + position.offset * pixels_per_inch / 1440.0;
    case Align::kLeft:
    case Align::kTop:
    case Align::kInside: return span.start;
    case Align::kCenter: return span.start + (span.length - size) / 2;
    case Align::kRight:
    case Align::kBottom:
    case Align::kOutside: return span.start + span.length - size;
  }
  return span.start;
}

// A text box's text: its pictures are those of the text it stands in.
class TextBoxDocument : public QTextDocument {
 public:
  explicit TextBoxDocument(QTextDocument& outer) : outer_(outer) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override { return outer_.resource(type, name); }

 private:
  QTextDocument& outer_;
};

}  // namespace

QRectF PlaceAmong(const PageAreas& areas, const wml::AxisPosition& horizontal, const wml::AxisPosition& vertical,
                  double width, double height, double pixels_per_inch) {
  // Inside and outside margins are taken as on an odd page (the left and the right one).
  Span across = Horizontal(areas.column);
  switch (horizontal.from) {
    case RelativeFrom::kPage: across = Horizontal(areas.page); break;
    case RelativeFrom::kMargin: across = Horizontal(areas.margin); break;
    case RelativeFrom::kLeftMargin:
    case RelativeFrom::kInsideMargin: across = {areas.page.left(), areas.margin.left() - areas.page.left()}; break;
    case RelativeFrom::kRightMargin:
    case RelativeFrom::kOutsideMargin:
      across = {areas.margin.right(), areas.page.right() - areas.margin.right()};
      break;
    case RelativeFrom::kCharacter: across = {areas.character_x, 0}; break;
    default: break;
  }
  Span down = {areas.paragraph_top, 0};
  switch (vertical.from) {
    case RelativeFrom::kPage: down = Vertical(areas.page); break;
    case RelativeFrom::kMargin: down = Vertical(areas.margin); break;
    case RelativeFrom::kTopMargin:
    case RelativeFrom::kInsideMargin: down = {areas.page.top(), areas.margin.top() - areas.page.top()}; break;
    case RelativeFrom::kBottomMargin:
    case RelativeFrom::kOutsideMargin:
      down = {areas.margin.bottom(), areas.page.bottom() - areas.margin.bottom()};
      break;
    case RelativeFrom::kLine: down = Vertical(areas.line); break;
    default: break;
  }
  return QRectF(Place(across, horizontal, width, pixels_per_inch), Place(down, vertical, height, pixels_per_inch),
                width, height);
}

void PaintDrawing(QPainter& painter, const QRectF& rect, QTextDocument& text, const QTextFormat& format) {
  QRectF inner = rect;
  if (format.hasProperty(kDrawingInsetsProperty)) {
    QList<QVariant> insets = format.property(kDrawingInsetsProperty).toList();
    if (insets.size() == 4) {
      inner.adjust(insets[0].toDouble(), insets[1].toDouble(), -insets[2].toDouble(), -insets[3].toDouble());
    }
  }
  if (inner.width() <= 0 || inner.height() <= 0) return;
  QVariant picture = text.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
  if (picture.canConvert<QImage>()) painter.drawImage(inner, picture.value<QImage>());
  if (!format.hasProperty(kTextBoxProperty)) return;
  DrawingObjects* objects = DrawingObjects::Find(text);
  QTextDocument* box = objects != nullptr ? objects->TextBox(format.intProperty(kTextBoxProperty)) : nullptr;
  if (box == nullptr) return;
  // The text stands inside the box's insets and is cut at its edges, as in Word.
  painter.save();
  painter.setClipRect(inner, Qt::IntersectClip);
  QList<QVariant> inset = box->property("dolmet-inset").toList();
  painter.translate(inner.left() + inset.value(0).toDouble(), inner.top() + inset.value(1).toDouble());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  context.clip = QRectF(0, 0, box->textWidth(), inner.height());
  box->documentLayout()->draw(&painter, context);
  painter.restore();
}

DrawingObjects::DrawingObjects(QTextDocument& text) : QObject(&text), text_(text) {
  setObjectName(QStringLiteral("dolmet-drawings"));
}

void DrawingObjects::Install(QTextDocument& text) {
  text.documentLayout()->registerHandler(QTextFormat::ImageObject, &Of(text));
}

DrawingObjects* DrawingObjects::Find(const QTextDocument& text) {
  return text.findChild<DrawingObjects*>(QStringLiteral("dolmet-drawings"), Qt::FindDirectChildrenOnly);
}

DrawingObjects& DrawingObjects::Of(QTextDocument& text) {
  if (DrawingObjects* known = Find(text)) return *known;
  return *new DrawingObjects(text);
}

QTextDocument& DrawingObjects::NewTextBox(int& index) {
  index = static_cast<int>(text_boxes_.size());
  text_boxes_.push_back(std::make_unique<TextBoxDocument>(text_));
  return *text_boxes_.back();
}

QTextDocument* DrawingObjects::TextBox(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= text_boxes_.size()) return nullptr;
  return text_boxes_[static_cast<size_t>(index)].get();
}

QSizeF DrawingObjects::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
  QTextImageFormat image = format.toImageFormat();
  return QSizeF(std::max(0.0, image.width()), std::max(0.0, image.height()));
}

void DrawingObjects::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* text, int,
                                const QTextFormat& format) {
  if (painter != nullptr && text != nullptr) PaintDrawing(*painter, rect, *text, format);
}

std::optional<std::pair<QString, QSize>> DrawingFormatter::PictureResource(const std::string& id, double width,
                                                                           double height) {
  if (relationships_ == nullptr || text_ == nullptr) return std::nullopt;
  auto relationship = relationships_->find(id);
  if (id.empty() || relationship == relationships_->end() || relationship->second.external) return std::nullopt;
  // Decoded once per part, and no larger than it is drawn at print density
  // (a 4000 × 4000 picture drawn 5 cm wide needs a few hundred pixels).
  const std::string& target = relationship->second.target;
  auto known = images_.find(target);
  if (known == images_.end()) {
    std::pair<QString, QSize> decoded;
    if (std::optional<std::string> bytes = document_.PartBytes(target)) {
      QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
      QBuffer buffer(&data);
      QImageReader reader(&buffer);
      QSize full = reader.size();
      decoded.second = full;
      if (full.isValid() && !full.isEmpty()) {
        double drawn = std::max(width, height) / ppi_ * kImageDensity;
        double longest = std::max(full.width(), full.height());
        double limit = std::clamp(drawn > 0 ? drawn : longest, 16.0, double(kMaxImageSide));
        if (longest > limit) reader.setScaledSize(full.scaled(int(limit), int(limit), Qt::KeepAspectRatio));
      }
      QImage image = reader.read();
      if (!image.isNull()) {
        decoded.first = QStringLiteral("dolmet-image:%1").arg(++image_count_);
        text_->addResource(QTextDocument::ImageResource, QUrl(decoded.first), image);
      }
    }
    known = images_.emplace(target, decoded).first;
  }
  // A format Qt cannot read (EMF, WMF): no picture.
  if (known->second.first.isEmpty()) return std::nullopt;
  return known->second;
}

QTextImageFormat DrawingFormatter::StrutFormat() {
  static const QString kName = QStringLiteral("dolmet-strut");
  if (!frames_.contains(kName)) {
    QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
    none.fill(Qt::transparent);
    text_->addResource(QTextDocument::ImageResource, QUrl(kName), none);
    frames_.insert(kName);
  }
  QTextImageFormat strut;
  strut.setName(kName);
  strut.setWidth(0);
  strut.setHeight(0);
  return strut;
}

QString DrawingFormatter::FrameResource(double width, double height) {
  if (width <= 0 || height <= 0) {
    // No outline: a transparent picture.
    static const QString kNone = QStringLiteral("dolmet-frame:none");
    if (!frames_.contains(kNone)) {
      QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
      none.fill(Qt::transparent);
      text_->addResource(QTextDocument::ImageResource, QUrl(kNone), none);
      frames_.insert(kNone);
    }
    return kNone;
  }
  // A thin grey outline, drawn at most 1024 pixels on its longer side and scaled to its place.
  double scale = std::min(1.0, 1024 / std::max(width, height));
  QSize size(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
  QString name = QStringLiteral("dolmet-frame:%1x%2").arg(size.width()).arg(size.height());
  if (!frames_.contains(name)) {
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    painter.end();
    text_->addResource(QTextDocument::ImageResource, QUrl(name), frame);
    frames_.insert(name);
  }
  return name;
}

void DrawingFormatter::PlaceFrame(QTextCursor& cursor, const wml::TextFrame& frame, const Column& column,
                                  const std::function<void(QTextDocument& box)>& build,
                                  std::vector<PlacedDrawing>& placed) {
  if (text_ == nullptr || text_boxes_ >= kMaxTextBoxes) return;
  ++text_boxes_;
  int index = 0;
  QTextDocument& box = DrawingObjects::Of(*text_).NewTextBox(index);
  box.setProperty("dolmet-inset", QList<QVariant>{0.0, 0.0});
  const double longest = Px(31680);  // no side longer than the largest sheet
  const bool auto_width = frame.width == 0;
  box.setTextWidth(std::clamp(auto_width ? column.width : Px(frame.width), 1.0, longest));
  build(box);
  // An automatic width is its widest line's.
  const double width = auto_width ? std::clamp(box.idealWidth(), 1.0, box.textWidth()) : box.textWidth();
  if (auto_width) box.setTextWidth(width);
  const double text_height = box.size().height();
  const double height =
      std::clamp(frame.exact_height || text_height < Px(frame.height) ? Px(frame.height) : text_height, 1.0, longest);
  QTextImageFormat image;
  image.setName(FrameResource(0, 0));
  image.setWidth(width);
  image.setHeight(height);
  image.setProperty(kTextBoxProperty, index);
  QTextCursor anchor(cursor);
  anchor.setKeepPositionOnInsert(true);
  placed.push_back(PlacedDrawing{anchor, frame.horizontal, frame.vertical, width, height, false, image});
}

void DrawingFormatter::Insert(QTextCursor& cursor, const wml::DrawingHolder& holder, const QTextCharFormat& format,
                              const Column& column, const TextBoxBuilder& build_box,
                              std::vector<PlacedDrawing>& placed) {
  if (text_ == nullptr) return;
  const wml::Drawing& drawing = holder.drawing;
  double width = Px(drawing.width), height = Px(drawing.height);
  std::optional<std::pair<QString, QSize>> picture = PictureResource(drawing.picture, width, height);
  if (!picture && holder.fallback && !drawing.text_box) {
    // What the file carries for a reader of the older form: its picture, in the place the drawing takes.
    picture = PictureResource(holder.fallback->picture, width, height);
    if (width <= 0 || height <= 0) {
      width = Px(holder.fallback->width);
      height = Px(holder.fallback->height);
    }
  }
  QTextImageFormat image;
  image.merge(format);
  if (picture) {
    image.setName(picture->first);
    // A picture without a stated size is drawn at its own size, as at 96 dpi.
    if (width <= 0 || height <= 0) {
      width = picture->second.width() * ppi_ / 96;
      height = picture->second.height() * ppi_ / 96;
    }
  } else {
    // A chart, a shape or a picture in a format Qt cannot read: a frame
    // that takes the room the file gives it.
    if (width < 1 || height < 1) return;
    double longest = Px(31680);  // no side longer than the largest sheet
    width = std::min(width, longest);
    height = std::min(height, longest);
    // A text box the file draws without an outline shows its text alone.
    image.setName(drawing.text_box && !drawing.outlined ? FrameResource(0, 0) : FrameResource(width, height));
  }
  image.setWidth(width);
  image.setHeight(height);
  if (drawing.text_box && build_box && width >= 1 && height >= 1 && text_boxes_ < kMaxTextBoxes) {
    ++text_boxes_;
    // Its own text, laid out at the box's width inside its insets.
    int index = 0;
    QTextDocument& box = DrawingObjects::Of(*text_).NewTextBox(index);
    const wml::Edges& inset = drawing.text_box_inset;
    box.setProperty("dolmet-inset", QList<QVariant>{Px(inset.left), Px(inset.top)});
    box.setTextWidth(std::max(1.0, width - Px(inset.left) - Px(inset.right)));
    build_box(drawing.text_box, box);
    image.setProperty(kTextBoxProperty, index);
  }

  using wml::Wrap;
  if (drawing.wrap == Wrap::kInline) {
    cursor.insertImage(image);
    return;
  }
  const wml::AxisPosition& down = drawing.vertical;
  const bool from_paragraph = down.from == wml::RelativeFrom::kParagraph || down.from == wml::RelativeFrom::kLine;
  // A wrapped drawing whose height on the page is measured from the page or its margins
  // cannot float at the paragraph it is anchored in without standing in the wrong place and
  // moving the text there: it is drawn at its place, and the text goes on under it.
  if (drawing.wrap == Wrap::kNone || !from_paragraph) {
    // Over or under the text, where its position puts it on the page: it moves none of the text.
    QTextCursor anchor(cursor);
    anchor.setKeepPositionOnInsert(true);
    placed.push_back(
        PlacedDrawing{anchor, drawing.horizontal, drawing.vertical, width, height, drawing.behind_text, image});
    return;
  }
  // Its place across the column: what its position gives, within the column.
  PageAreas areas;
  areas.page = QRectF(-column.page_left, 0, column.page_width, 0);
  areas.margin = areas.column = QRectF(0, 0, column.width, 0);
  const double x = PlaceAmong(areas, drawing.horizontal, {}, width, height, ppi_).left();
  const double room = std::max(0.0, column.width - width);
  // Beside the text: below its paragraph's top by its offset (the text beside it starts at
  // the paragraph's top all the same). Above and below the text, it has a line of its own
  // where it is anchored: the text above it in Word fills the offset, so no room is left for it.
  const bool on_a_line = drawing.wrap == Wrap::kTopAndBottom;
  double top = !on_a_line && down.align == wml::Align::kNone ? std::max(0.0, Px(down.offset)) : 0;
  double left = 0, right = 0, bottom = Px(std::max(0, drawing.distance.bottom));
  bool on_right = false;
  if (on_a_line) {
    left = std::clamp(x, 0.0, room);
    top += Px(std::max(0, drawing.distance.top));
  } else {
    // Wrapped on its sides: it stands at the side of the column its middle is on, the
    // text beside it kept at its distance.
    on_right = x + width / 2 > column.width / 2;
    if (on_right) {
      right = std::clamp(column.width - x - width, 0.0, room);
      left = Px(std::max(0, drawing.distance.left));
    } else {
      left = std::clamp(x, 0.0, room);
      right = Px(std::max(0, drawing.distance.right));
    }
  }
  image.setProperty(kDrawingInsetsProperty, QList<QVariant>{left, top, right, bottom});
  image.setWidth(width + left + right);
  image.setHeight(height + top + bottom);
  if (!on_a_line) {
    // The text of its paragraph and those after it flows beside it.
    cursor.insertImage(image, on_right ? QTextFrameFormat::FloatRight : QTextFrameFormat::FloatLeft);
    return;
  }
  // Above and below: the text before it ends its line, the text after it goes below.
  if (cursor.position() > cursor.block().position()) cursor.insertText(QString(QChar::LineSeparator), format);
  cursor.insertImage(image);
  cursor.insertText(QString(QChar::LineSeparator), format);
}

}  // namespace word::view
