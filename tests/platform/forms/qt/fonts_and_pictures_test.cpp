// The Qt forms of the toolkit's fonts and pictures: the shortcuts taken for speed give what
// Qt and fontconfig would have given.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/forms/qt/fonts.h"
#include "platform/forms/qt/pictures.h"

namespace forms::qt {
namespace {

TEST(ToQFont, AFaceOfTheOriginalPlatformResolvesToTheFaceFontconfigWouldPick) {
  for (const char16_t* family : {u"Times New Roman", u"Arial", u"Courier New", u"DejaVu Sans", u"No Such Family"}) {
    for (const int16_t weight : {int16_t{400}, int16_t{700}}) {
      for (const bool italic : {false, true}) {
        Font font;
        font.Name = family;
        font.Size = 12;
        font.Weight = weight;
        font.Italic = italic;
        QFont plain;
        plain.setFamilies(QStringList{QString::fromStdU16String(font.Name)});
        plain.setPointSizeF(font.Size);
        plain.setWeight(static_cast<QFont::Weight>(weight));
        plain.setItalic(italic);
        const QFontInfo expected(plain);
        const QFontInfo actual(ToQFont(font));
        SCOPED_TRACE(QString::fromStdU16String(font.Name).toStdString() + " " + std::to_string(weight) +
                     (italic ? " italic" : ""));
        EXPECT_EQ(actual.family(), expected.family());
        EXPECT_EQ(actual.styleName(), expected.styleName());
        EXPECT_EQ(actual.bold(), expected.bold());
        EXPECT_EQ(actual.italic(), expected.italic());
      }
    }
  }
}

Picture Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return Picture(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST(ToPixmap, EveryFormatIsReadWhetherItsFirstBytesNameItOrNot) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(QColor(10, 120, 200));
  // PPM is one no first bytes here name: Qt finds out what it is.
  for (const char* format : {"png", "bmp", "ico", "jpeg", "ppm"}) {
    SCOPED_TRACE(format);
    const Picture picture = Encoded(image, format);
    const QPixmap pixmap = ToPixmap(picture);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), image.size());
    EXPECT_EQ(ToIcon(picture).availableSizes().size(), 1);
  }
  EXPECT_TRUE(ToPixmap(Picture()).isNull());
  // Bytes that begin as a bitmap but are not one read as nothing, as before.
  EXPECT_TRUE(ToPixmap(Picture(std::vector<uint8_t>{'B', 'M', 1, 2, 3})).isNull());
}

}  // namespace
}  // namespace forms::qt
