#include "platform/forms/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QImageReader>
#include <utility>
#include <vector>

namespace forms::qt {

namespace {
QByteArray Bytes(const Picture& picture) {
  const auto& bytes = picture.Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The format named by the picture's first bytes, for the kinds a form's picture may hold.
// Qt asked to guess loads every image plugin in turn until one takes the data, which delays
// the first window; named, only that format's plugin is loaded. Null when unknown.
const char* FormatOf(const QByteArray& data) {
  if (data.startsWith(QByteArrayView("\0\0\1\0", 4)) || data.startsWith(QByteArrayView("\0\0\2\0", 4))) return "ico";
  if (data.startsWith("BM")) return "bmp";
  if (data.startsWith("\x89PNG")) return "png";
  if (data.startsWith("GIF8")) return "gif";
  if (data.startsWith("\xFF\xD8\xFF")) return "jpeg";
  return nullptr;
}

// The images the data holds (all of an .ico's sizes, or only the first): read as the format
// its first bytes name, else (unknown, or not readable so) as whatever Qt finds it to be.
std::vector<QImage> ReadImages(QByteArray data, bool all) {
  std::vector<QImage> images;
  const char* format = FormatOf(data);
  for (const bool guess : {false, true}) {
    if (!guess && format == nullptr) continue;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, guess ? QByteArray() : QByteArray(format));
    reader.setAutoDetectImageFormat(guess);
    do {
      QImage image = reader.read();
      if (image.isNull()) break;
      images.push_back(std::move(image));
    } while (all && reader.jumpToNextImage());
    if (!images.empty()) break;
  }
  return images;
}
}  // namespace

QPixmap ToPixmap(const Picture& picture) {
  if (picture.Empty()) return QPixmap();
  std::vector<QImage> images = ReadImages(Bytes(picture), false);
  return images.empty() ? QPixmap() : QPixmap::fromImage(std::move(images.front()));
}

QIcon ToIcon(const Picture& picture) {
  QIcon icon;
  if (picture.Empty()) return icon;
  // An .ico file may hold several sizes; give Qt all of them.
  for (const QImage& image : ReadImages(Bytes(picture), true)) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

}  // namespace forms::qt
