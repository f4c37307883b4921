#include "platform/forms/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace forms::qt {

namespace {
QByteArray Bytes(const Picture& picture) {
  const auto& bytes = picture.Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
}  // namespace

QPixmap ToPixmap(const Picture& picture) {
  QPixmap pixmap;
  if (!picture.Empty()) pixmap.loadFromData(Bytes(picture));
  return pixmap;
}

QIcon ToIcon(const Picture& picture) {
  QIcon icon;
  if (picture.Empty()) return icon;
  // An .ico file may hold several sizes; give Qt all of them.
  QByteArray data = Bytes(picture);
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    icon.addPixmap(QPixmap::fromImage(image));
  } while (reader.jumpToNextImage());
  return icon;
}

}  // namespace forms::qt
