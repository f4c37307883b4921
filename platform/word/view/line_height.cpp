#include "platform/word/view/line_height.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QRawFont>

namespace word::view {

namespace {

int Unsigned16(const QByteArray& table, int at) {
  return (static_cast<unsigned char>(table[at]) << 8) | static_cast<unsigned char>(table[at + 1]);
}
int Signed16(const QByteArray& table, int at) { return static_cast<int16_t>(Unsigned16(table, at)); }

}  // namespace

double LineHeightScale(const QFont& font) {
  // Measured large, where rounding to pixels does not matter.
  QFont large = font;
  large.setPixelSize(1000);
  QRawFont raw = QRawFont::fromFont(large);
  if (!raw.isValid()) return 1;
  QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea");
  if (head.size() < 20 || hhea.size() < 10) return 1;
  int units_per_em = Unsigned16(head, 18);
  int ascender = Signed16(hhea, 4), descender = Signed16(hhea, 6), gap = Signed16(hhea, 8);
  if (units_per_em <= 0 || ascender <= 0 || descender > 0 || gap < 0) return 1;
  QFontMetricsF metrics(large);
  double qt_height = metrics.ascent() + metrics.descent() + metrics.leading();
  if (qt_height <= 0) return 1;
  double own_height = (ascender - descender + gap) * 1000.0 / units_per_em;
  return own_height / qt_height;
}

}  // namespace word::view
